#include "common/ini_profile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/atomic_file.h"

namespace common {
namespace {

TEST(IniProfile, FindsSectionsAndKeysWithoutRegardToCase) {
  IniProfile p = ParseIniProfile("[all]\r\nleft= 100\r\nTOP=7\r\n[Custom]\r\nCustomColor00=255\r\n");
  EXPECT_EQ(GetProfileString(p, "All", "Left", "x"), "100");
  EXPECT_EQ(GetProfileString(p, "ALL", "Top", "x"), "7");
  EXPECT_EQ(GetProfileString(p, "Custom", "customcolor00", ""), "255");
  EXPECT_EQ(GetProfileString(p, "Custom", "Left", "dflt"), "dflt");
  EXPECT_EQ(GetProfileString(p, "Missing", "Left", "dflt"), "dflt");
}

TEST(IniProfile, WritingKeepsUnrelatedLinesInPlace) {
  IniProfile p = ParseIniProfile("; my notes\n[All]\nLeft= 1\nMine=keep\n\n[Other]\nX=1\n");
  WriteProfileString(p, "All", "Left", " 200");
  WriteProfileString(p, "All", "Top", " 5");
  WriteProfileString(p, "Custom", "CustomColor00", " 0");
  EXPECT_EQ(IniProfileText(p),
            "; my notes\r\n[All]\r\nLeft= 200\r\nMine=keep\r\nTop= 5\r\n\r\n[Other]\r\nX=1\r\n"
            "[Custom]\r\nCustomColor00= 0\r\n");
}

TEST(IniProfile, ValuesAreCutTo259Characters) {
  IniProfile p;
  WriteProfileString(p, "All", "FileName", std::string(300, 'f'));
  EXPECT_EQ(GetProfileString(p, "All", "FileName", "").size(), 259u);
  EXPECT_EQ(GetProfileString(p, "All", "Nothing", std::string(300, 'd')).size(), 259u);
}

TEST(IniProfile, CommentsAndLinesWithoutEqualsAreNotKeys) {
  IniProfile p = ParseIniProfile("[All]\n;Left=9\nLeft\nLeft=3\n");
  EXPECT_EQ(GetProfileString(p, "All", "Left", ""), "3");
}

TEST(IniProfile, SaveAndReadBack) {
  auto dir = std::filesystem::temp_directory_path() / ("ini_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  IniProfile p;
  WriteProfileString(p, "All", "Left", " 100");
  std::string error;
  ASSERT_TRUE(SaveIniProfile(p, dir / "t.ini", error)) << error;
  EXPECT_EQ(GetProfileString(ReadIniProfile(dir / "t.ini"), "All", "Left", ""), "100");
  EXPECT_TRUE(ReadIniProfile(dir / "missing.ini").Lines.empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace common
