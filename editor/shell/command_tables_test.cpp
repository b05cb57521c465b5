/*
 * Holds the command tables to one another: the menu bar must reach what the toolbars, fixed menus
 * and key tables send, and its check marks must agree with the pressed buttons. The tests walk the
 * tables entry by entry and compare them with settings built in place, so no window is needed.
 * MenuBarCommands gathers the bar's numbers, and MenuBarReaches looks a command up among them by
 * action, not by number. Some sizes, orders and texts are pinned, so a change to a table may have
 * to be made here too. The last test covers CenterOverMain, which stands apart from the tables.
 */
#include "editor/shell/command_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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
  // size() counts separators as well as buttons, so adding or dropping a separator changes these
  // two numbers too.
  EXPECT_EQ(FirstToolbarRow().size(), 19u);
  EXPECT_EQ(SecondToolbarRow().size(), 22u);
  EXPECT_EQ(FirstToolbarRow().front().Command, kCmdOpen);
  EXPECT_EQ(SecondToolbarRow().back().Command, kCmdView3D);
  // The two iterators come from separate calls, which is valid only while both returned spans view
  // the same array.
  const std::set<std::string> icons(ToolbarIconNames().begin(), ToolbarIconNames().end());
  // The set drops duplicates, so 32 means 32 different names, not merely 32 elements.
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

// In the cases the percentage is SF times 5: 4 gives 20 and 60 gives 300. SF 25 and 0 match no
// zoom scale and must leave the menu without a check mark.
TEST(CommandTables, ExactlyOneZoomEntryIsCheckedForAZoomScale) {
  struct Case {
    int32_t sf;
    int32_t checked;  // 0: none
  };
  const Case cases[] = {
      {4, kCmdZoom20}, {10, kCmdZoom50}, {20, kCmdZoom100}, {40, kCmdZoom200}, {60, kCmdZoom300}, {25, 0}, {0, 0}};
  for (const Case& c : cases) {
    EditorSettings s;
    s.SF = c.sf;
    // A checked value of 0 equals no entry's Command as long as the Zoom menu has no separator,
    // whose Command would be 0 as well.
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
  // DrawMode 3 must press the circle button and release the other three, so the group shows one
  // mode at a time.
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

// Every command of the menu bar, its fixed submenus included.
std::set<int32_t> MenuBarCommands() {
  std::set<int32_t> commands;
  for (const MenuBarMenu& menu : MenuBar())
    for (const MenuBarEntry& e : menu.Entries) {
      // Not an else branch of the submenu loop: a submenu's own entry has Command 0, yet the
      // commands below it still count. Submenus marked by Listed add nothing, as their entries are
      // not in the table.
      if (e.Command != 0) commands.insert(e.Command);
      for (const MenuEntry& sub : e.Submenu)
        if (sub.Command != 0) commands.insert(sub.Command);
    }
  return commands;
}

// Compares by SameAction instead of looking the number up in the set, because a toolbar button and
// its menu entry may carry different numbers: 572 on the bar answers for 551.
bool MenuBarReaches(const std::set<int32_t>& bar, int32_t command) {
  for (int32_t c : bar)
    if (SameAction(c, command)) return true;
  return false;
}

TEST(MenuBar, ReachesEveryCommandOfTheToolbarsMenusAndKeys) {
  const std::set<int32_t> bar = MenuBarCommands();
  for (auto row : {FirstToolbarRow(), SecondToolbarRow()})
    for (const ToolbarButton& b : row)
      if (b.Kind != ButtonKind::Separator) {
        EXPECT_TRUE(MenuBarReaches(bar, b.Command)) << b.Caption;
      }
  for (auto menu : {SettingsMenu(), ZoomMenu(), HelpMenu(), CanvasMenu(), ContentListMenu()})
    for (const MenuEntry& e : menu)
      if (e.Command != 0) {
        EXPECT_TRUE(MenuBarReaches(bar, e.Command)) << e.Text;
      }
  for (auto table : {AcceleratorTable(), AddedAccelerators(), CanvasKeys()})
    for (const Accelerator& a : table) EXPECT_TRUE(MenuBarReaches(bar, a.Command)) << a.Key;
  // The arrows of Open and Import list the layouts folder; so do two submenus of File.
  std::set<ListedMenu> listed;
  for (const MenuBarMenu& menu : MenuBar())
    for (const MenuBarEntry& e : menu.Entries) listed.insert(e.Listed);
  EXPECT_TRUE(listed.count(ListedMenu::OpenLayouts));
  EXPECT_TRUE(listed.count(ListedMenu::ImportLayouts));
}

TEST(MenuBar, HoldsEachCommandOnceAndNamesEveryEntry) {
  // Filled across the whole bar, so an action repeated in two different menus is caught as well as
  // one repeated within a menu.
  std::set<int32_t> seen;
  std::set<std::string> titles;
  for (const MenuBarMenu& menu : MenuBar()) {
    EXPECT_TRUE(titles.insert(menu.Title).second) << menu.Title;
    // ASSERT rather than EXPECT, since front() on an empty span is undefined.
    ASSERT_FALSE(menu.Entries.empty()) << menu.Title;
    EXPECT_NE(menu.Entries.front().Text, std::string("-")) << menu.Title;
    for (const MenuBarEntry& e : menu.Entries) {
      // An entry is exactly one of three things: a command, a submenu (fixed or listed) or a
      // separator. Carrying both a command and a submenu fails the next check.
      const bool submenu = !e.Submenu.empty() || e.Listed != ListedMenu::None;
      EXPECT_FALSE(e.Command != 0 && submenu) << e.Text;
      if (e.Command == 0 && !submenu) continue;  // a separator
      EXPECT_NE(e.Text, std::string("-"));
      // One entry per action: two entries of one action would show two check marks for one setting.
      for (int32_t c : seen) EXPECT_FALSE(e.Command != 0 && SameAction(c, e.Command)) << e.Text;
      // Added after the comparison above; put in earlier, the entry would be found to repeat
      // itself.
      if (e.Command != 0) seen.insert(e.Command);
    }
  }
  const std::vector<std::string> titleOrder = [] {
    std::vector<std::string> t;
    for (const MenuBarMenu& menu : MenuBar()) t.emplace_back(menu.Title);
    return t;
  }();
  // The letters after "&" are F, E, V, D, A, T and H. They must stay different for Alt to open one
  // menu per letter.
  EXPECT_EQ(titleOrder, (std::vector<std::string>{"&File", "&Edit", "&View", "&Draw", "&Arrange", "&Tools", "&Help"}));
}

TEST(MenuBar, KeysAreFoundThroughTheCommandsOfOneAction) {
  struct Case {
    int32_t command;
    std::vector<std::string> keys;
  };
  // Both numbers of a pair find the same key: 538 and 602 each give "Del". A command without a
  // key, and 0, give an empty list.
  const Case cases[] = {
      {kCmdDeleteSelected, {"Del"}},
      {kCmdDeleteSelectedMenu, {"Del"}},
      {kCmdDuplicateMenu, {"Ctrl+D"}},
      {kCmdSave, {"Ctrl+S"}},
      {kCmdSearchLibrary, {"Ctrl+K"}},
      {kCmdGridLines, {}},
      {kCmdNew, {}},
      {0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(AcceleratorKeys(c.command), c.keys) << c.command;
  EXPECT_TRUE(SameAction(kCmdSettings, kCmdGridLines));
  EXPECT_TRUE(SameAction(kCmdEnterSelectMode, kCmdSelectMode));
  EXPECT_FALSE(SameAction(kCmdShowGrid, kCmdGridLines));  // grid marks and grid lines are two settings
  // No key sends two actions.
  std::set<std::string> keys;
  // One set serves the three tables, so a key bound both as a shortcut and by the canvas fails
  // here. Keys are compared as spelled.
  for (auto table : {AcceleratorTable(), AddedAccelerators(), CanvasKeys()})
    for (const Accelerator& a : table) EXPECT_TRUE(keys.insert(a.Key).second) << a.Key;
}

TEST(MenuBar, CheckMarksFollowTheToolbarAndTheSettingsMenu) {
  EditorSettings s;
  s.ShowRuler = 0;
  s.SnapToGrid = 1;
  s.DrawMode = 4;
  s.SF = 40;
  s.MinRuler = 1;
  for (auto row : {FirstToolbarRow(), SecondToolbarRow()})
    for (const ToolbarButton& b : row) {
      const bool check = b.Kind == ButtonKind::Check || b.Kind == ButtonKind::Group;
      // Separators pass through here too, with Command 0, so IsCheckCommand must answer false for
      // 0.
      EXPECT_EQ(IsCheckCommand(b.Command), check) << b.Caption;
      if (check) {
        EXPECT_EQ(IsMenuBarEntryChecked(s, b.Command), IsButtonPressed(s, b.Command)) << b.Caption;
      }
    }
  EXPECT_TRUE(IsMenuBarEntryChecked(s, kCmdLineMode));
  EXPECT_FALSE(IsMenuBarEntryChecked(s, kCmdShowRuler));
  EXPECT_TRUE(IsMenuBarEntryChecked(s, kCmdZoom200));
  EXPECT_TRUE(IsMenuBarEntryChecked(s, kCmdMinRuler));
  EXPECT_FALSE(IsCheckCommand(kCmdBackgroundColor));
  // 558 flips the same setting as 564, so IsCheckCommand cannot simply accept whatever
  // ToggledSetting knows.
  EXPECT_FALSE(IsCheckCommand(kCmdSettings));  // the button itself is a plain drop-down
}

TEST(MenuBar, HistoryKeysLeaveTheClassicKeysAlone) {
  std::set<std::string> classic;
  for (const Accelerator& a : AcceleratorTable()) classic.insert(a.Key);
  // Ctrl+Z is missing from this list because AcceleratorKeys takes no settings; AcceleratorCommand
  // alone redirects that key.
  EXPECT_EQ(AcceleratorKeys(kCmdUndo), (std::vector<std::string>{"Alt+Backspace"}));
  EXPECT_EQ(AcceleratorKeys(kCmdRedo), (std::vector<std::string>{"Ctrl+Y", "Ctrl+Shift+Z"}));
  for (int32_t history : {int32_t{kCmdUndo}, int32_t{kCmdRedo}})
    for (const std::string& key : AcceleratorKeys(history)) EXPECT_EQ(classic.count(key), 0u) << key;
  // Every key sends its own command; Ctrl+Z undoes only while StandardUndo is on.
  EditorSettings settings;
  for (int32_t standardUndo : {0, 1}) {
    settings.StandardUndo = standardUndo;
    for (auto table : {AcceleratorTable(), AddedAccelerators()})
      for (const Accelerator& a : table) {
        // With StandardUndo 0, Ctrl+Z falls under the general rule and sends the command stored in
        // its table.
        const bool undoes = standardUndo == 1 && std::string(a.Key) == "Ctrl+Z";
        EXPECT_EQ(AcceleratorCommand(settings, a), undoes ? int32_t{kCmdUndo} : a.Command) << a.Key;
      }
    EXPECT_TRUE(IsCheckCommand(kCmdStandardUndo));
    EXPECT_EQ(IsMenuBarEntryChecked(settings, kCmdStandardUndo), standardUndo == 1);
  }
  EXPECT_EQ(ToggledSetting(kCmdStandardUndo), &EditorSettings::StandardUndo);
}

TEST(CenterOverMain, PlacesA200PixelBoxInTheMiddle) {
  // The arguments are left, top, width and height: 100 + (890 - 200) / 2 = 445 and 100 + (720 -
  // 200) / 2 = 360.
  EXPECT_EQ(CenterOverMain(100, 100, 890, 720), (ScreenPoint{445, 360}));
  EXPECT_EQ(CenterOverMain(0, 0, 200, 200), (ScreenPoint{0, 0}));
  EXPECT_EQ(CenterOverMain(0, 0, 201, 203), (ScreenPoint{0, 2}));  // 0.5 -> 0, 1.5 -> 2
  // A window smaller than the box gives a negative offset, 10 + (100 - 200) / 2 = -40, and the
  // result is not clamped to the screen.
  EXPECT_EQ(CenterOverMain(10, 10, 100, 100), (ScreenPoint{-40, -40}));
}

}  // namespace
}  // namespace editor
