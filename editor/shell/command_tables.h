#pragma once
// The main window's command tables: the two toolbar rows, the fixed menus, the accelerators and the
// toolbar icon names, with the check and pressed states they show for the current settings. The Qt
// window builds its controls from these tables; the dispatcher and the tests read them too.

#include <cstdint>
#include <span>
#include <string>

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

// Width of a toolbar separator, pixels.
inline constexpr int32_t kToolbarSeparatorWidth = 19;
// Toolbar icon size, pixels.
inline constexpr int32_t kToolbarIconSize = 24;

std::span<const ToolbarButton> FirstToolbarRow();
std::span<const ToolbarButton> SecondToolbarRow();

std::span<const MenuEntry> SettingsMenu();
std::span<const MenuEntry> ZoomMenu();
std::span<const MenuEntry> HelpMenu();
std::span<const MenuEntry> CanvasMenu();
std::span<const MenuEntry> ContentListMenu();

std::span<const Accelerator> AcceleratorTable();

// The toolbar image list in load order: image number n (1-based) is element n - 1.
std::span<const char* const> ToolbarIconNames();

// ToolTipText: the tooltip of a toolbar button's command; empty for any other number.
std::string ToolTipText(int32_t command);

// The setting a toggling command flips (XOR 1), or null when the command toggles none.
int32_t EditorSettings::*ToggledSetting(int32_t command);

// Whether the check or group button of command shows pressed; false for every other button.
bool IsButtonPressed(const EditorSettings& settings, int32_t command);

// Whether the Settings- or Zoom-menu entry of command shows its check mark; false for other entries.
// Exactly one Zoom entry is checked when SF is one of the zoom scales, none otherwise.
bool IsMenuEntryChecked(const EditorSettings& settings, int32_t command);

// The zoom scale SF of a Zoom-menu command (616..620), or 0 for another number.
int32_t ZoomScaleOfCommand(int32_t command);

}  // namespace editor
