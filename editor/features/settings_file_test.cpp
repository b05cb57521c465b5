/*
 * Checks how settings pass between the text of a profile and EditorSettings, in both directions.
 * Loading is tested for defaults, for values brought into range and for a scale that agrees with
 * itself; storing for the order of the keys, for which keys are left out and for lines it must
 * leave alone. All of this runs on profiles in memory, and the folder names given there only serve
 * to build default paths. Only the SettingsIO test touches the disk, in a temporary folder of its
 * own.
 */
#include "editor/features/settings_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "common/atomic_file.h"
#include "editor/document/item_size_text.h"
#include "editor/document/layout_document.h"

namespace editor {
namespace {

// The folder need not exist: loading only joins its name with the default layout's. The slashes
// already in it stay as they are, and just the separators added by the join follow the platform.
TEST(EditorSettingsFile, EmptyProfileGivesTheDefaults) {
  EditorSettings s;
  s.PPC = 3;
  LoadEditorSettings(common::IniProfile{}, "/opt/rv", s);
  EXPECT_EQ(s.Left, 100);
  EXPECT_EQ(s.Width, 890);
  EXPECT_EQ(s.Height, 720);
  EXPECT_EQ(s.DrawMode, 1);
  EXPECT_EQ(s.ShowListView, 0);
  EXPECT_EQ(s.ShowLibrary, 1);
  EXPECT_EQ(s.GridColor, 13882323);
#if defined(_WIN32)
  EXPECT_EQ(s.FileName, "/opt/rv\\layouts\\untitled.dat");
#else
  EXPECT_EQ(s.FileName, "/opt/rv/layouts/untitled.dat");
#endif
  // This default is a plain relative text that is not joined to the program folder, so it is the
  // same on every platform.
  EXPECT_EQ(s.SelectedFileName, "layouts/selected.dat");
  EXPECT_EQ(s.CustomColors[15], 0);
}

// The settings a file of this text gives.
EditorSettings Loaded(const char* text) {
  EditorSettings s;
  LoadEditorSettings(common::ParseIniProfile(text), "/p", s);
  return s;
}

// The ruler and the grid measure a foot as PPC / FPC pixels, new items as SF pixels. After loading the
// two agree: a box drawn twelve grid cells wide reads 12 x FPC feet and is stored as that many feet.
TEST(EditorSettingsFile, ScaleAgreesWithItselfAfterLoading) {
  struct Case {
    const char* name;
    const char* file;
    int32_t sf, ppc, fpc;
  };
  // The file's PPC never survives by itself: SF 4 with FPC 5 gives 20 although the file says 25. A
  // missing FPC counts as 1, so SF 40 gives 40. In the last case 4 x 1000000000 is beyond
  // 2147483647, and all three values fall back together, since resetting one alone would leave a
  // mixed scale.
  const Case cases[] = {
      {"fresh settings", "", 20, 20, 1},
      {"SF 20 with PPC 25 by hand", "[All]\nPPC=25\nFPC=1\nSF=20\n", 20, 20, 1},
      {"SF 25 with PPC 25 by hand", "[All]\nPPC= 25\nFPC= 1\nSF= 25\n", 25, 25, 1},
      {"50% as a zoom saved it", "[All]\nPPC= 20\nFPC= 2\nSF= 10\n", 10, 20, 2},
      {"20% with another grid", "[All]\nPPC=25\nFPC=5\nSF=4\n", 4, 20, 5},
      {"grid of 0", "[All]\nPPC=0\nSF=40\n", 40, 40, 1},
      {"product beyond 32 bits", "[All]\nPPC=25\nFPC=4\nSF=1000000000\n", 20, 20, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EditorSettings s = Loaded(c.file);
    EXPECT_EQ(s.SF, c.sf);
    EXPECT_EQ(s.PPC, c.ppc);
    EXPECT_EQ(s.FPC, c.fpc);
    LayoutDocument doc;
    // Twelve grid cells are 12 x PPC pixels. For SF 4, PPC 20, FPC 5 that is 240 pixels, which the
    // ruler reads as 240 x 5 / 20 = 60 feet and the item as 240 / 4 = 60 feet.
    AddDrawnItem(doc, s, kShapeBox, {0, 0, 12 * s.PPC, 12 * s.PPC});
    const LayoutItem& box = doc.Items[1];
    // The length is in inches: twelve cells of FPC feet with 12 inches each, so 720 for FPC 5.
    const std::string twelveCells = FeetAndInchesText(12 * 12 * c.fpc);
    EXPECT_EQ(ItemSizeTexts({box.X1, box.Y1, box.X2, box.Y2}, s).Feet, twelveCells + " x" + twelveCells);
    EXPECT_EQ((box.X2 - box.X1) / box.ScaleFactor, 12 * c.fpc);
  }
}

// Values a hand or a damaged file may hold that would make the window unusable are brought into range.
TEST(EditorSettingsFile, HandleSizeAndWindowSizeAreKeptUsable) {
  struct Case {
    const char* file;
    int32_t mSize, width, height;
  };
  // The cases lie below, on and above the limits; 639 is one pixel short of the least width. The
  // empty file shows that the defaults pass through the limits unchanged.
  const Case cases[] = {
      {"[All]\nMSize=100000000\nWidth=-500\nHeight=-500\n", 100, 640, 480},
      {"[All]\nMSize=0\nWidth=639\nHeight=100\n", 1, 640, 480},
      {"[All]\nMSize=-7\nWidth=640\nHeight=480\n", 1, 640, 480},
      {"[All]\nMSize=100\nWidth=1920\nHeight=1080\n", 100, 1920, 1080},
      {"", 10, 890, 720},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const EditorSettings s = Loaded(c.file);
    EXPECT_EQ(s.MSize, c.mSize);
    EXPECT_EQ(s.Width, c.width);
    EXPECT_EQ(s.Height, c.height);
  }
}

TEST(EditorSettingsFile, OnlineKeysAreReadWithOurDefaultsAndNeverWritten) {
  EditorSettings s;
  LoadEditorSettings(common::IniProfile{}, "/opt/rv", s);
  EXPECT_EQ(s.HelpHost, EditorSettings{}.HelpHost);
  EXPECT_EQ(s.UpdateHost, EditorSettings{}.UpdateHost);
  EXPECT_EQ(s.UpdateKey, DefaultUpdateKey());
  LoadEditorSettings(common::ParseIniProfile("[All]\r\nUpdateHost=127.0.0.1:8080\r\nUpdateKey=abcd\r\n"), "/opt/rv", s);
  EXPECT_EQ(s.UpdateHost, "127.0.0.1:8080");
  EXPECT_EQ(s.UpdateKey, "abcd");
  // Storing starts from an empty profile, so a key found in the text below can only have been
  // written by StoreEditorSettings.
  common::IniProfile written;
  StoreEditorSettings(s, true, written);
  const std::string text = common::IniProfileText(written);
  for (const char* key : {"HelpHost", "UpdateHost", "UpdateKey"}) EXPECT_EQ(text.find(key), std::string::npos) << key;
}

TEST(EditorSettingsFile, SavedFileHoldsEveryKeyButDebugWithLeadingBlanks) {
  EditorSettings s;
  s.FileName = "/x/layouts/untitled.dat";
  s.FGColor = -5;
  s.CustomColors[3] = 255;
  common::IniProfile p;
  StoreEditorSettings(s, true, p);
  std::string text = common::IniProfileText(p);
  // Searching backwards from position 0 can match only at the very start, so this also proves that
  // nothing comes before the placement keys.
  EXPECT_EQ(
      text.rfind("[All]\r\nLeft= 100\r\nTop= 100\r\nWidth= 890\r\nHeight= 720\r\nFileName=/x/layouts/untitled.dat\r\n",
                 0),
      0u);
  // The minus sign takes the place of the blank that stands before numbers from 0 up.
  EXPECT_NE(text.find("FGColor=-5\r\n"), std::string::npos);
  EXPECT_NE(text.find("Z0Height= 20\r\n[Custom]\r\nCustomColor00= 0\r\n"), std::string::npos);
  EXPECT_NE(text.find("CustomColor03= 255\r\n"), std::string::npos);
  // With the later features at their defaults the file holds the classic sections and keys only.
  EXPECT_EQ(text.size() - text.rfind("CustomColor15= 0\r\n"), 18u);
  EXPECT_EQ(text.find("Options"), std::string::npos);
  EXPECT_EQ(text.find("Debug"), std::string::npos);
  // Two section lines, four placement keys, three names, the 35 entries of kNumberKeys and 16
  // colours. A new entry in kNumberKeys changes this count; one in kOptionKeys or kLaterKeys does
  // not while it is at its default.
  EXPECT_EQ(p.Lines.size(), 2u + 4 + 3 + 35 + 16);
  // Once set, the editor's own keys come after every classic one, in a section of their own, and a
  // key the file holds is written again even at its default.
  s.StandardUndo = 1;
  s.PrintScale = 3;
  StoreEditorSettings(s, true, p);
  text = common::IniProfileText(p);
  // HistoryMemoryMB is missing between the two because it is still at its default and the profile
  // does not hold it.
  const std::string options = "CustomColor15= 0\r\n[Options]\r\nStandardUndo= 1\r\nPrintScale= 3\r\n";
  // The sizes are equal only when the text ends with these lines.
  EXPECT_EQ(text.size() - text.rfind(options), options.size());
  s.StandardUndo = 0;
  StoreEditorSettings(s, true, p);
  EXPECT_NE(common::IniProfileText(p).find("[Options]\r\nStandardUndo= 0\r\nPrintScale= 3\r\n"), std::string::npos);
}

TEST(EditorSettingsFile, OptionKeysAreReadWithinTheirRanges) {
  struct Case {
    const char* file;
    int32_t standardUndo, historyMemory, printScale;
  } cases[] = {
      {"", 0, 64, 0},
      {"[Options]\nStandardUndo=1\nHistoryMemoryMB=200\nPrintScale=3\n", 1, 200, 3},
      {"[Options]\nStandardUndo=7\nHistoryMemoryMB=0\nPrintScale=6\n", 1, 1, 6},
      {"[Options]\nStandardUndo=-1\nHistoryMemoryMB=99999999\nPrintScale=7\n", 1, 4096, 0},
      {"[Options]\nPrintScale=-1\n", 0, 64, 0},
      {"[All]\nStandardUndo=1\nHistoryMemoryMB=5\nPrintScale=2\n", 0, 64, 0},  // only section Options holds them
  };
  // StandardUndo turns anything but 0 into 1, even -1. HistoryMemoryMB moves to the nearer limit,
  // while a PrintScale out of range returns to 0: 6 is the last one accepted, and 7 does not
  // become 6.
  for (const Case& c : cases) {
    EditorSettings s;
    LoadEditorSettings(common::ParseIniProfile(c.file), "/opt/rv", s);
    EXPECT_EQ(s.StandardUndo, c.standardUndo) << c.file;
    EXPECT_EQ(s.HistoryMemoryMB, c.historyMemory) << c.file;
    EXPECT_EQ(s.PrintScale, c.printScale) << c.file;
  }
}

TEST(EditorSettingsFile, HandEditedValues) {
  common::IniProfile p = common::ParseIniProfile(
      "[All]\nLeft=250\nBGColor=abc\nSF=25\nPPC=0\nFPC=-2\nMine=kept\nDebug=1\n[Custom]\nCustomColor01=65280\n");
  EditorSettings s;
  LoadEditorSettings(p, "/p", s);
  EXPECT_EQ(s.Left, 250);
  // Text that is no number does not bring back the default; only a missing key does.
  EXPECT_EQ(s.BGColor, 0);
  EXPECT_EQ(s.SF, 25);  // odd but usable: kept
  // The 0 in the file plays no part: FPC -2 first becomes 1, then PPC is worked out as 25 x 1.
  EXPECT_EQ(s.PPC, 25);
  EXPECT_EQ(s.FPC, 1);
  EXPECT_EQ(s.CustomColors[1], 65280);
  EXPECT_EQ(GetDebugSetting(p), 1);
  // Storing into the profile that was loaded, not into a new one, is what keeps lines the editor
  // does not write, such as Mine and Debug.
  StoreEditorSettings(s, true, p);
  EXPECT_EQ(common::GetProfileString(p, "All", "Mine", ""), "kept");
  EXPECT_EQ(common::GetProfileString(p, "All", "Debug", ""), "1");
}

TEST(EditorSettingsFile, MaximisedWindowKeepsThePreviousPlacement) {
  common::IniProfile p = common::ParseIniProfile("[All]\nLeft= 7\nTop= 8\nWidth= 900\nHeight= 600\n");
  EditorSettings s;
  s.Left = 0;
  s.Width = 1920;
  // The sizes of the maximised window are in s, but without writePlacement the four placement keys
  // are skipped, so the profile keeps the window's earlier place.
  StoreEditorSettings(s, false, p);
  EXPECT_EQ(common::GetProfileString(p, "All", "Left", ""), "7");
  EXPECT_EQ(common::GetProfileString(p, "All", "Width", ""), "900");
}

TEST(EditorSettingsFile, SettingsIOSaveThenGet) {
  // The process number keeps test runs at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("rvini_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  EditorSettings s;
  s.FGColor = 12345;
  s.FileName = "f.dat";
  const common::Status saved = SettingsIO("save", dir, s, true);
  ASSERT_TRUE(saved.Ok()) << saved.Reason();
  EditorSettings back;
  ASSERT_TRUE(SettingsIO("get", dir, back, true).Ok());
  EXPECT_EQ(back.FGColor, 12345);
  EXPECT_EQ(back.FileName, "f.dat");
  // An unknown mode counts as success, as it neither reads nor writes.
  EXPECT_TRUE(SettingsIO("other", dir, back, true).Ok());
  // This subfolder was never created, so the file cannot be written there and the save has to
  // report it.
  const common::Status refused = SettingsIO("save", dir / "missing", s, true);
  EXPECT_FALSE(refused.Ok());
  EXPECT_NE(refused.Reason().find("roomvale.ini"), std::string::npos) << refused.Reason();
  std::filesystem::remove_all(dir);
}

// Units is written after the other keys of "All" once it is set, and kept once the file has it.
TEST(EditorSettingsFile, UnitsKeyWrittenOnlyOnceUsed) {
  EditorSettings s;
  common::IniProfile p;
  StoreEditorSettings(s, true, p);
  EXPECT_EQ(common::IniProfileText(p).find("Units"), std::string::npos);
  s.Units = 1;
  StoreEditorSettings(s, true, p);
  // Units joins the end of section All even though Custom already follows it, so a late key does
  // not land at the end of the file.
  EXPECT_NE(common::IniProfileText(p).find("Z0Height= 20\r\nUnits= 1\r\n[Custom]\r\n"), std::string::npos);
  EditorSettings back;
  LoadEditorSettings(p, "/x", back);
  EXPECT_EQ(back.Units, 1);
  s.Units = 0;  // back to feet and inches: written as 0, not left at 1
  StoreEditorSettings(s, true, p);
  EXPECT_NE(common::IniProfileText(p).find("Units= 0\r\n"), std::string::npos);
  common::WriteProfileString(p, "All", "Units", "7");  // a value no units have reads as feet and inches
  // back still holds 1 from the load above, so the 0 must come from this one.
  LoadEditorSettings(p, "/x", back);
  EXPECT_EQ(back.Units, 0);
}

}  // namespace
}  // namespace editor
