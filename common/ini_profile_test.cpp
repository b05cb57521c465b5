/*
 * Pins down how INI text is parsed, looked up, changed and saved. Profiles come from literals or
 * are built up with WriteProfileString, and values are read back through GetProfileString. One
 * test sends the same lookups through the index and through the line-by-line search and compares
 * the answers; the last one goes through a file in a temporary folder.
 */
#include "common/ini_profile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/atomic_file.h"
#include "common/temp_folder_test.h"

namespace common {
namespace {

TEST(IniProfile, FindsSectionsAndKeysWithoutRegardToCase) {
  IniProfile p = ParseIniProfile("[all]\r\nleft= 100\r\nTOP=7\r\n[Custom]\r\nCustomColor00=255\r\n");
  EXPECT_EQ(GetProfileString(p, "All", "Left", "x"), "100");
  EXPECT_EQ(GetProfileString(p, "ALL", "Top", "x"), "7");
  EXPECT_EQ(GetProfileString(p, "Custom", "customcolor00", ""), "255");
  // Left exists, but in [all]: a key is looked for in its own section and nowhere else.
  EXPECT_EQ(GetProfileString(p, "Custom", "Left", "dflt"), "dflt");
  EXPECT_EQ(GetProfileString(p, "Missing", "Left", "dflt"), "dflt");
}

TEST(IniProfile, WritingKeepsUnrelatedLinesInPlace) {
  IniProfile p = ParseIniProfile("; my notes\n[All]\nLeft= 1\nMine=keep\n\n[Other]\nX=1\n");
  // Left is replaced where it stands. Top goes after Mine, the last non-blank line of its section,
  // so the blank line still separates it from [Other]. The missing [Custom] is appended at the
  // end.
  WriteProfileString(p, "All", "Left", " 200");
  WriteProfileString(p, "All", "Top", " 5");
  WriteProfileString(p, "Custom", "CustomColor00", " 0");
  EXPECT_EQ(IniProfileText(p),
            "; my notes\r\n[All]\r\nLeft= 200\r\nMine=keep\r\nTop= 5\r\n\r\n[Other]\r\nX=1\r\n"
            "[Custom]\r\nCustomColor00= 0\r\n");
}

TEST(IniProfile, ValuesAreCutTo259Characters) {
  IniProfile p;
  // The profile keeps all 300 characters; the cut happens on reading, and to the default value as
  // well.
  WriteProfileString(p, "All", "FileName", std::string(300, 'f'));
  EXPECT_EQ(GetProfileString(p, "All", "FileName", "").size(), 259u);
  EXPECT_EQ(GetProfileString(p, "All", "Nothing", std::string(300, 'd')).size(), 259u);
}

TEST(IniProfile, CommentsAndLinesWithoutEqualsAreNotKeys) {
  // The comment and the bare word are both passed over, so the search goes on to the fourth line.
  IniProfile p = ParseIniProfile("[All]\n;Left=9\nLeft\nLeft=3\n");
  EXPECT_EQ(GetProfileString(p, "All", "Left", ""), "3");
}

// The index reads what the line-by-line lookup reads, on the awkward shapes a hand-edited file takes.
TEST(IniProfile, IndexReadsWhatTheLookupReads) {
  const std::string longValue(300, 'v');
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"first key of a name wins", "[All]\nLeft=1\nleft=2\nLEFT = 3\n"},
      {"first section of a name wins", "[All]\nLeft=1\n[Other]\nLeft=9\n[ALL]\nLeft=2\nTop=5\n"},
      {"keys before any section are not read", "Left=0\n[All]\nTop=1\n"},
      {"comments, bare lines, blanks and CRs", "[All]\r\n;Left=9\r\n#Top=9\r\nLeft\r\n \tLeft\t= 3 \r\n\r\n"},
      {"section lines with blanks and trailing text", " [ All ] junk\nLeft=4\n[]\nLeft=5\n[ \nTop=6\n"},
      {"values with '=' and empty values", "[All]\nFileName=a=b\nTop=\nWidth=  \n"},
      {"a value past 259 characters", "[All]\nFileName=" + longValue + "\n"},
      {"non-ASCII names keep their case", "[Ä]\nÖ=1\n[ä]\nö=2\n"},
  };
  // The names "" and "[" aim at the section-line case: "" finds Left=5 under "[]", while "[" finds
  // nothing, because a line without ']' starts no section and Top=6 stays in the one with the
  // empty name.
  const std::pair<const char*, const char*> probes[] = {
      {"All", "Left"}, {"all", "LEFT"}, {"All", "Top"}, {"All", "FileName"}, {"All", "Width"}, {"Other", "Left"},
      {"", "Left"},    {"[", "Top"},    {"Ä", "Ö"},     {"ä", "ö"},          {"Ä", "ö"},       {"Missing", "Left"},
  };
  for (const Case& c : cases) {
    const IniProfile profile = ParseIniProfile(c.text);
    // One index serves all probes of a case, so the first probe of a section indexes its keys and
    // later ones use what it stored.
    IniProfileIndex index = IndexIniProfile(profile);
    for (const auto& [section, key] : probes)
      EXPECT_EQ(GetProfileString(index, section, key, "default"), GetProfileString(profile, section, key, "default"))
          << c.name << ": [" << section << "] " << key;
  }
  // What the lookup reads there, so the comparison above is not between two equal mistakes.
  const IniProfile duplicates = ParseIniProfile(cases[1].text);
  IniProfileIndex index = IndexIniProfile(duplicates);
  EXPECT_EQ(GetProfileString(index, "all", "left", ""), "1");
  // Top=5 stands under [ALL], the second section of that name, which is not read.
  EXPECT_EQ(GetProfileString(index, "All", "Top", "none"), "none");
  const IniProfile headers = ParseIniProfile(cases[4].text);
  IniProfileIndex headersIndex = IndexIniProfile(headers);
  EXPECT_EQ(GetProfileString(headersIndex, "All", "Left", ""), "4");
  const IniProfile empty;
  IniProfileIndex emptyIndex = IndexIniProfile(empty);
  EXPECT_EQ(GetProfileString(emptyIndex, "All", "Left", longValue).size(), 259u);
}

TEST(IniProfile, SaveAndReadBack) {
  const std::filesystem::path dir = common::testing::MakeTempFolder("ini-test-");
  ASSERT_FALSE(dir.empty());
  IniProfile p;
  // The blank is stored in the line ("Left= 100") and trimmed off again on reading.
  WriteProfileString(p, "All", "Left", " 100");
  std::string error;
  ASSERT_TRUE(SaveIniProfile(p, dir / "t.ini", error)) << error;
  EXPECT_EQ(GetProfileString(ReadIniProfile(dir / "t.ini"), "All", "Left", ""), "100");
  EXPECT_TRUE(ReadIniProfile(dir / "missing.ini").Lines.empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace common
