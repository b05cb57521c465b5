#pragma once
// Test helper: every command the command tables send (toolbar buttons, drop-downs, the menu bar and
// its submenus, keys), without the separators' 0.

#include <cstdint>
#include <set>

#include "editor/shell/command_tables.h"

namespace editor::testing {

inline std::set<int32_t> TableCommands() {
  std::set<int32_t> commands;
  for (auto row : {FirstToolbarRow(), SecondToolbarRow()})
    for (const ToolbarButton& b : row) commands.insert(b.Command);
  for (auto menu : {SettingsMenu(), ZoomMenu(), PrintScaleMenu(), HelpMenu(), CanvasMenu(), ContentListMenu()})
    for (const MenuEntry& e : menu) commands.insert(e.Command);
  for (const MenuBarMenu& menu : MenuBar())
    for (const MenuBarEntry& e : menu.Entries) {
      commands.insert(e.Command);
      for (const MenuEntry& sub : e.Submenu) commands.insert(sub.Command);
    }
  for (auto table : {AcceleratorTable(), AddedAccelerators(), CanvasKeys()})
    for (const Accelerator& a : table) commands.insert(a.Command);
  commands.erase(0);
  return commands;
}

}  // namespace editor::testing
