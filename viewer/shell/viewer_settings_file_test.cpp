/*
 * Checks the settings format in memory: profiles start empty or are parsed from a string, go
 * through StoreViewerSettings and LoadViewerSettings, and are compared as text or as fields, so no
 * settings file is read or written. The last test reuses one profile across its stores, because
 * what a store writes depends on the keys already there.
 */
#include "viewer/shell/viewer_settings_file.h"

#include <gtest/gtest.h>

namespace viewer {
namespace {

TEST(ViewerSettingsFile, DefaultsWhenEmpty) {
  ViewerSettings s;
  // Differs from the default, so the check for 700 shows that a missing key overwrites what the
  // struct held.
  s.Width = 1;
  LoadViewerSettings(common::IniProfile{}, s);
  EXPECT_EQ(s.Left, 100);
  EXPECT_EQ(s.Width, 700);
  EXPECT_EQ(s.Height, 550);
  EXPECT_EQ(s.CurrentFileName, "<sphere>");
  EXPECT_EQ(s.DisplayType, 3);
  EXPECT_EQ(s.BColor, 0);
  EXPECT_FLOAT_EQ(s.Angle, 0.02f);
  EXPECT_FLOAT_EQ(s.POV, 1000.0f);
}

TEST(ViewerSettingsFile, WrittenFormAndFloatRoundTrip) {
  ViewerSettings s;
  s.Angle = 0.1f;
  s.POV = -12.375f;
  s.PointSize = 3;
  s.CustomColors[15] = 255;
  common::IniProfile p;
  StoreViewerSettings(s, p);
  std::string text = common::IniProfileText(p);
  EXPECT_EQ(
      text.rfind("[All]\r\nLeft= 100\r\nTop= 100\r\nWidth= 700\r\nHeight= 550\r\nCurrentFileName=<sphere>\r\n", 0), 0u);
  EXPECT_NE(text.find("TColorScheme= 2\r\n[Colors]\r\nCustomColor0= 0\r\n"), std::string::npos);
  EXPECT_NE(text.find("CustomColor15= 255\r\n"), std::string::npos);
  ViewerSettings back;
  LoadViewerSettings(p, back);
  // Compared exactly, not within a tolerance: the written digits must give back the same 32-bit
  // float.
  EXPECT_EQ(back.Angle, 0.1f);
  EXPECT_EQ(back.POV, -12.375f);
  EXPECT_EQ(back.PointSize, 3);
  EXPECT_EQ(back.CustomColors[15], 255);
}

TEST(ViewerSettingsFile, HandEditedValuesAndOtherKeysKept) {
  // The lower-case names must still match "All" and "Left".
  common::IniProfile p = common::ParseIniProfile("[all]\nleft=33\nDisplayType=7\nBColor=red\nNote=mine\n");
  ViewerSettings s;
  LoadViewerSettings(p, s);
  EXPECT_EQ(s.Left, 33);
  EXPECT_EQ(s.DisplayType, 7);
  EXPECT_EQ(s.BColor, 0);
  StoreViewerSettings(s, p);
  EXPECT_EQ(common::GetProfileString(p, "All", "Note", ""), "mine");
}

// The settings of the later features follow the keys above in "All". A file of a viewer that never
// changed them keeps its bytes; once set, or once in the file, they are written.
TEST(ViewerSettingsFile, LaterKeysFollowTheOthersOnceSet) {
  ViewerSettings s;
  common::IniProfile p;
  StoreViewerSettings(s, p);
  const std::string untouched = common::IniProfileText(p);
  EXPECT_NE(untouched.find("TColorScheme= 2\r\n[Colors]\r\n"), std::string::npos);
  EXPECT_EQ(untouched.find("Shading"), std::string::npos);

  s.DepthBuffer = 1;
  StoreViewerSettings(s, p);
  EXPECT_NE(common::IniProfileText(p).find("TColorScheme= 2\r\nDepthBuffer= 1\r\n[Colors]\r\n"), std::string::npos);
  // Shading lands after DepthBuffer although the key table lists it first: a new key goes to the
  // end of its section, and existing lines keep their places.
  s.Shading = 1;
  StoreViewerSettings(s, p);
  EXPECT_NE(common::IniProfileText(p).find("TColorScheme= 2\r\nDepthBuffer= 1\r\nShading= 1\r\n[Colors]\r\n"),
            std::string::npos);
  ViewerSettings back;
  LoadViewerSettings(p, back);
  EXPECT_EQ(back.Shading, 1);
  EXPECT_EQ(back.DepthBuffer, 1);

  s.Shading = 0;  // switched off again: written as 0, not left at 1
  // The key already in p is enough to have it written, whatever its default.
  StoreViewerSettings(s, p);
  LoadViewerSettings(p, back);
  EXPECT_EQ(back.Shading, 0);
  EXPECT_NE(common::IniProfileText(p).find("Shading= 0\r\n"), std::string::npos);
}

}  // namespace
}  // namespace viewer
