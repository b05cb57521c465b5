#include "editor/features/settings_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "common/atomic_file.h"

namespace editor {
namespace {

TEST(EditorSettingsFile, EmptyProfileGivesTheDefaults) {
  EditorSettings s;
  s.PPC = 3;
  LoadEditorSettings(common::IniProfile{}, "/opt/rv", s);
  EXPECT_EQ(s.Left, 100);
  EXPECT_EQ(s.Width, 890);
  EXPECT_EQ(s.Height, 720);
  EXPECT_EQ(s.PPC, 25);
  EXPECT_EQ(s.SF, 20);
  EXPECT_EQ(s.DrawMode, 1);
  EXPECT_EQ(s.ShowListView, 0);
  EXPECT_EQ(s.ShowLibrary, 1);
  EXPECT_EQ(s.GridColor, 13882323);
  EXPECT_EQ(s.FileName, "/opt/rv/layouts/untitled.dat");
  EXPECT_EQ(s.SelectedFileName, "layouts/selected.dat");
  EXPECT_EQ(s.CustomColors[15], 0);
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
  EXPECT_EQ(text.rfind("[All]\r\nLeft= 100\r\nTop= 100\r\nWidth= 890\r\nHeight= 720\r\nFileName=/x/layouts/untitled.dat\r\n", 0), 0u);
  EXPECT_NE(text.find("FGColor=-5\r\n"), std::string::npos);
  EXPECT_NE(text.find("Z0Height= 20\r\n[Custom]\r\nCustomColor00= 0\r\n"), std::string::npos);
  EXPECT_NE(text.find("CustomColor03= 255\r\n"), std::string::npos);
  EXPECT_NE(text.find("CustomColor15= 0\r\n"), std::string::npos);
  EXPECT_EQ(text.find("Debug"), std::string::npos);
  EXPECT_EQ(p.Lines.size(), 2u + 4 + 3 + 35 + 16);
}

TEST(EditorSettingsFile, HandEditedValues) {
  common::IniProfile p = common::ParseIniProfile(
      "[All]\nLeft=250\nBGColor=abc\nSF=25\nPPC=0\nFPC=-2\nMine=kept\nDebug=1\n[Custom]\nCustomColor01=65280\n");
  EditorSettings s;
  LoadEditorSettings(p, "/p", s);
  EXPECT_EQ(s.Left, 250);
  EXPECT_EQ(s.BGColor, 0);
  EXPECT_EQ(s.SF, 25);  // odd but usable: kept
  EXPECT_EQ(s.PPC, 25);
  EXPECT_EQ(s.FPC, 1);
  EXPECT_EQ(s.CustomColors[1], 65280);
  EXPECT_EQ(GetDebugSetting(p), 1);
  StoreEditorSettings(s, true, p);
  EXPECT_EQ(common::GetProfileString(p, "All", "Mine", ""), "kept");
  EXPECT_EQ(common::GetProfileString(p, "All", "Debug", ""), "1");
}

TEST(EditorSettingsFile, MaximisedWindowKeepsThePreviousPlacement) {
  common::IniProfile p = common::ParseIniProfile("[All]\nLeft= 7\nTop= 8\nWidth= 900\nHeight= 600\n");
  EditorSettings s;
  s.Left = 0;
  s.Width = 1920;
  StoreEditorSettings(s, false, p);
  EXPECT_EQ(common::GetProfileString(p, "All", "Left", ""), "7");
  EXPECT_EQ(common::GetProfileString(p, "All", "Width", ""), "900");
}

TEST(EditorSettingsFile, SettingsIOSaveThenGet) {
  auto dir = std::filesystem::temp_directory_path() / ("rvini_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  EditorSettings s;
  s.FGColor = 12345;
  s.FileName = "f.dat";
  std::string error;
  ASSERT_TRUE(SettingsIO("save", dir, s, true, error)) << error;
  EditorSettings back;
  ASSERT_TRUE(SettingsIO("get", dir, back, true, error));
  EXPECT_EQ(back.FGColor, 12345);
  EXPECT_EQ(back.FileName, "f.dat");
  EXPECT_TRUE(SettingsIO("other", dir, back, true, error));
  EXPECT_FALSE(SettingsIO("save", dir / "missing", s, true, error));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace editor
