#include "editor/shell/command_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editor/shell/center_over_main.h"
#include "editor/shell/commands.h"

namespace editor {
namespace {

TEST(CommandTables, ToolTipsComeFromTheToolbarTablesOnly) {
  EXPECT_EQ(ToolTipText(kCmdOpen), "Open Existing Layout");
  EXPECT_EQ(ToolTipText(kCmdShowRuler), "Dipslay Ruler in Layout");
  EXPECT_EQ(ToolTipText(kCmdTruncate), "Remove Higher Items in Undo Stack ");
  EXPECT_EQ(ToolTipText(kCmdView3D), "Display Layout in 3D Format");
  EXPECT_EQ(ToolTipText(kCmdGridLines), "");  // a menu entry, not a button
  EXPECT_EQ(ToolTipText(0), "");
  EXPECT_EQ(ToolTipText(9999), "");
}

TEST(CommandTables, RowsHoldEveryButtonInOrderWithKnownIcons) {
  EXPECT_EQ(FirstToolbarRow().size(), 19u);
  EXPECT_EQ(SecondToolbarRow().size(), 22u);
  EXPECT_EQ(FirstToolbarRow().front().Command, kCmdOpen);
  EXPECT_EQ(SecondToolbarRow().back().Command, kCmdView3D);
  const std::set<std::string> icons(ToolbarIconNames().begin(), ToolbarIconNames().end());
  EXPECT_EQ(icons.size(), 32u);
  EXPECT_STREQ(ToolbarIconNames()[14], "xfont");
  EXPECT_STREQ(ToolbarIconNames()[31], "xpaste");
  int group = 0;
  for (auto row : {FirstToolbarRow(), SecondToolbarRow()})
    for (const ToolbarButton& b : row) {
      if (b.Kind == ButtonKind::Separator) continue;
      EXPECT_TRUE(icons.count(b.Icon)) << b.Caption;
      if (b.Kind == ButtonKind::Group) ++group;
    }
  EXPECT_EQ(group, 4);
}

TEST(CommandTables, ExactlyOneZoomEntryIsCheckedForAZoomScale) {
  struct Case {
    int32_t sf;
    int32_t checked;  // 0: none
  };
  const Case cases[] = {{4, kCmdZoom20}, {10, kCmdZoom50}, {20, kCmdZoom100}, {40, kCmdZoom200},
                        {60, kCmdZoom300}, {25, 0}, {0, 0}};
  for (const Case& c : cases) {
    EditorSettings s;
    s.SF = c.sf;
    for (const MenuEntry& e : ZoomMenu())
      EXPECT_EQ(IsMenuEntryChecked(s, e.Command), e.Command == c.checked) << "SF " << c.sf << " entry " << e.Text;
  }
}

TEST(CommandTables, ChecksAndPressedStatesFollowTheSettings) {
  EditorSettings s;
  s.GridLines = 1;
  s.AutoSave = 0;
  s.DrawMode = 1;
  EXPECT_TRUE(IsMenuEntryChecked(s, kCmdGridLines));
  EXPECT_FALSE(IsMenuEntryChecked(s, kCmdSaveSession));
  EXPECT_FALSE(IsMenuEntryChecked(s, kCmdBackgroundColor));
  EXPECT_TRUE(IsButtonPressed(s, kCmdSelectMode));  // DrawMode 1 counts as select
  s.DrawMode = 3;
  for (int32_t cmd : {kCmdSelectMode, kCmdBoxMode, kCmdCircleMode, kCmdLineMode})
    EXPECT_EQ(IsButtonPressed(s, cmd), cmd == kCmdCircleMode);
  s.ShowLibrary = 0;
  EXPECT_FALSE(IsButtonPressed(s, kCmdShowLibrary));
  // The shared numbers flip one setting.
  EXPECT_EQ(ToggledSetting(kCmdSettings), &EditorSettings::GridLines);
  EXPECT_EQ(ToggledSetting(kCmdShowRulerMenu), ToggledSetting(kCmdShowRuler));
  EXPECT_EQ(ToggledSetting(kCmdSnapToGrid), ToggledSetting(kCmdSnap));
  EXPECT_EQ(ToggledSetting(kCmdSave), nullptr);
}

TEST(CenterOverMain, PlacesA200PixelBoxInTheMiddle) {
  EXPECT_EQ(CenterOverMain(100, 100, 890, 720), (ScreenPoint{445, 360}));
  EXPECT_EQ(CenterOverMain(0, 0, 200, 200), (ScreenPoint{0, 0}));
  EXPECT_EQ(CenterOverMain(0, 0, 201, 203), (ScreenPoint{0, 2}));  // 0.5 -> 0, 1.5 -> 2
  EXPECT_EQ(CenterOverMain(10, 10, 100, 100), (ScreenPoint{-40, -40}));
}

}  // namespace
}  // namespace editor
