#pragma once
// The main window's command tables: the two toolbar rows, the fixed menus, the accelerators and the
// toolbar icon names, with the check and pressed states they show for the current settings. The Qt
// window builds its controls from these tables; the dispatcher and the tests read them too.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "editor/document/editor_settings.h"

namespace editor {

enum class ButtonKind { Plain, DropDown, Check, Group, Separator };

struct ToolbarButton {
  int32_t Command = 0;  // 0 for a separator
  const char* Caption = "";
  const char* Icon = "";
  ButtonKind Kind = ButtonKind::Separator;
  const char* ToolTip = "";
};

// A menu entry; Command 0 is a separator ("-").
struct MenuEntry {
  int32_t Command = 0;
  const char* Text = "-";
};

// A key in QKeySequence's portable text form ("Ctrl+D", "F10", "Del") and the command it sends.
struct Accelerator {
  const char* Key = "";
  int32_t Command = 0;
};

// A submenu of the menu bar that is built afresh each time it opens.
enum class ListedMenu { None, OpenLayouts, ImportLayouts, History };

// An entry of the menu bar's menus: a command, a submenu or a separator (Command 0 and no submenu).
// A fixed submenu takes its entries from a table of its own (the Settings and Zoom menus of the
// toolbar's arrows), so the two show the same entries and the same check marks.
struct MenuBarEntry {
  int32_t Command = 0;
  const char* Text = "-";
  std::span<const MenuEntry> Submenu = {};
  ListedMenu Listed = ListedMenu::None;
};

// One menu of the menu bar: its title, with "&" before the letter Alt opens it by.
struct MenuBarMenu {
  const char* Title = "";
  std::span<const MenuBarEntry> Entries;
};

// Width of a toolbar separator, pixels.
inline constexpr int32_t kToolbarSeparatorWidth = 19;
// Toolbar icon size, pixels.
inline constexpr int32_t kToolbarIconSize = 24;

std::span<const ToolbarButton> FirstToolbarRow();
std::span<const ToolbarButton> SecondToolbarRow();

std::span<const MenuEntry> SettingsMenu();
std::span<const MenuEntry> ZoomMenu();
// File > Print Scale: the entries of PrintScale 0 .. 6, one checked.
std::span<const MenuEntry> PrintScaleMenu();
std::span<const MenuEntry> HelpMenu();
std::span<const MenuEntry> CanvasMenu();
std::span<const MenuEntry> ContentListMenu();

std::span<const Accelerator> AcceleratorTable();

// Keys the accelerator table leaves free that the editor binds as well (Ctrl+K: search the library;
// Alt+Backspace undoes, Ctrl+Y and Ctrl+Shift+Z redo).
std::span<const Accelerator> AddedAccelerators();

// Keys the canvas takes while it has the keyboard focus, for the menu bar to show beside their
// commands (Tab, Shift+Tab, the arrow keys); the canvas's key handling (CanvasKeyboard) binds them,
// not a shortcut.
std::span<const Accelerator> CanvasKeys();

// The command a key of these tables sends under the settings: its own, except that Ctrl+Z undoes any
// change while StandardUndo is on (the Remove button and its menu entry still remove the last added
// item).
int32_t AcceleratorCommand(const EditorSettings& settings, const Accelerator& key);

// The menu bar, left to right. Every command of the toolbars, their arrows' menus, the canvas menu
// and the content-list menu is in it, itself or through a command of the same action.
std::span<const MenuBarMenu> MenuBar();

// Whether two command numbers carry out one action (551 and 572, 552 and 569, 537 and 599, 538 and
// 602, 554 and 605, 558 and 564), or are the same number.
bool SameAction(int32_t a, int32_t b);

// The keys of the accelerator table and the added keys that send command or a command of the same
// action, in table order ("Del", "Ctrl+D").
std::vector<std::string> AcceleratorKeys(int32_t command);

// Whether the menu bar's entry of command shows a check mark, and whether it does now: the check and
// group buttons as the toolbar shows them pressed, the Settings and Zoom entries as their menus do.
bool IsCheckCommand(int32_t command);
bool IsMenuBarEntryChecked(const EditorSettings& settings, int32_t command);

// The toolbar image list in load order: image number n (1-based) is element n - 1.
std::span<const char* const> ToolbarIconNames();

// ToolTipText: the tooltip of a toolbar button's command; empty for any other number.
std::string ToolTipText(int32_t command);

// The setting a toggling command flips (XOR 1), or null when the command toggles none.
int32_t EditorSettings::*ToggledSetting(int32_t command);

// Whether the check or group button of command shows pressed; false for every other button.
bool IsButtonPressed(const EditorSettings& settings, int32_t command);

// Whether the Settings-, Zoom- or Print Scale-menu entry of command shows its check mark; false for
// other entries.
// Exactly one Zoom entry is checked when SF is one of the zoom scales, none otherwise.
bool IsMenuEntryChecked(const EditorSettings& settings, int32_t command);

// The PrintScale a Print Scale command (684..690) chooses, or -1 for another number.
int32_t PrintScaleOfCommand(int32_t command);
// The Units value a Units-menu command sets (0 feet and inches, 1 metric), or -1 for another number.
int32_t UnitsOfCommand(int32_t command);

// The zoom scale SF of a Zoom-menu command (616..620), or 0 for another number.
int32_t ZoomScaleOfCommand(int32_t command);

}  // namespace editor
