#pragma once
// The viewer's command numbers and the tables the window is built from: toolbar buttons with their
// icons, kinds and tooltips, the settings, colours and scene-text menus, and the accelerators.

#include <cstdint>
#include <span>
#include <string>

#include "viewer/render/view_state.h"
#include "viewer/render/viewer_settings.h"

namespace viewer {

namespace cmd {
inline constexpr int32_t DrawingArea = 500;  // its double-click
inline constexpr int32_t Toolbar = 501, StatusBar = 502, SceneTextBox = 503, SceneLabel = 504;
inline constexpr int32_t Reset = 508, Points = 509, Lines = 510, Surfaces = 511, Colors = 512,
                         Capture = 513, Settings = 514, Data = 515, Open = 516, Save = 517, SaveAs = 518,
                         Help = 519, GradientPoints = 520, ShowLines = 521, AutoScale = 522,
                         PointSize = 524, BackgroundColor = 525, PointColor = 526, LineColor = 527,
                         TriangleColor = 528, RestoreColors = 529, BackFace = 530, DepthSort = 531,
                         RotateX = 532, RotateY = 533, Sphere = 534, PointStats = 535, SkipFirstBlock = 536,
                         GradientSurfaces = 537, BlockSurfaces = 538, DefaultSurfaces = 539, Apply = 540,
                         Reload = 541, RotateUp = 542, RotateDown = 543, RotateLeft = 544, RotateRight = 545,
                         SizeUp = 546, SizeDown = 547, MoveUp = 548, MoveDown = 549, MoveLeft = 550,
                         MoveRight = 551, Cut = 552, Copy = 553, Paste = 554, Clear = 555;
// Commands of the menu bar beyond the toolbar's, numbered from 600 on.
inline constexpr int32_t Exit = 600, Shading = 601, ExactVisibility = 602;
inline constexpr int32_t ViewTop = 610, ViewFront = 611, ViewSide = 612, ViewThreeQuarter = 613, Perspective = 614;
inline constexpr int32_t Section = 620;
inline constexpr int32_t ModelInfo = 630, Measure = 631, ClearMeasure = 632;
// Settings > Units: the units lengths are shown in, the values 0, 1 and 2 of the setting Units.
inline constexpr int32_t UnitsFeetInches = 635, UnitsMetres = 636, UnitsMillimetres = 637;
inline constexpr int32_t ReloadFile = 640, WatchFile = 641, SaveImage = 642;
// File > Open Recent: the entries of the recent files, the latest first.
inline constexpr int32_t RecentFile = 650;  // 650 to 659
}

// The recent file a command opens (0 the latest), or -1 when it is none of File > Open Recent.
int RecentFileIndex(int32_t command);  // namespace cmd

// The toolbar icons in the order of their 1-based numbers: "logo" 1, "xreset" 2 ... "xdata" 12.
std::span<const char* const> ToolbarIconNames();

enum class ButtonKind { Separator, Plain, Group, DropDown, Check };

struct ToolbarButton {
  int32_t Command = 0;  // 0 for a separator
  const char* Caption = "";
  const char* Icon = "";
  ButtonKind Kind = ButtonKind::Separator;
  const char* ToolTip = "";
};

// The buttons left to right, separators included.
std::span<const ToolbarButton> ToolbarButtons();

// The tooltip of a command; empty for numbers outside 505 to 519 and for those without a text.
std::string ToolTipText(int32_t command);

// Whether a toolbar button shows pressed: the display type's group button, Data while ShowData is on.
bool ButtonPressed(const ViewerSettings& settings, int32_t command);

struct MenuEntry {
  int32_t Command = 0;  // 0 for a separator
  const char* Text = "";
};

// The drop-down menus of the Settings (514) and Colors (512) buttons, and the scene text's own menu.
std::span<const MenuEntry> SettingsMenu();
std::span<const MenuEntry> ColorsMenu();
std::span<const MenuEntry> SceneTextMenu();

// The check mark of a settings-menu entry.
bool MenuEntryChecked(const ViewerSettings& settings, int32_t command);

// A digit key stands for itself on the main keyboard and on the keypad (with Num Lock off too).
enum class AcceleratorKey {
  F1, A, C, D, G, H, O, P, R, S, T, Z, Up, Down, Left, Right, KeypadPlus, KeypadMinus,
  Q, Digit1, Digit3, Digit5, Digit7, Digit9, Escape, F5
};

struct Accelerator {
  AcceleratorKey Key = AcceleratorKey::F1;
  bool Ctrl = false;
  bool Shift = false;
  int32_t Command = 0;
  // The key types as usual while the scene-data text box has the keyboard focus.
  bool TypesInText = false;
};

// The 22 accelerators.
std::span<const Accelerator> Accelerators();

// The keys of the menu bar's own commands, which none of the 22 accelerators uses.
std::span<const Accelerator> MenuBarKeys();

// The command a key runs with its Ctrl and Shift state, from either table; 0 when none does, or
// when the key types in the text box and inTextBox says the text box has the focus.
int32_t KeyCommand(AcceleratorKey key, bool ctrl, bool shift, bool inTextBox);

// The keys of a command as its menu entry shows them ("Ctrl+O", "Shift+Left", "Keypad +"); empty
// when no key runs it.
std::string ShortcutText(int32_t command);

// The menu bar: its menus left to right, and their entries in order. An entry's Menu names the menu
// it sits in, a submenu as "Settings>Colors" (the submenu sits where its first entry is listed).
enum class MenuMark { None, Check, Radio };

struct MenuBarEntry {
  const char* Menu = "";
  int32_t Command = 0;  // 0 for a separator
  const char* Text = "";
  MenuMark Mark = MenuMark::None;
};

std::span<const char* const> MenuBarMenus();
std::span<const MenuBarEntry> MenuBarEntries();

// The command the menu bar lists for a toolbar command: the Settings button (514) switches the
// gradient points as "Use Gradient Colored Points" (520) does; every other command is itself.
int32_t MenuBarCommandOf(int32_t command);

// The tools of the run whose menu entries show a check mark while they are on.
struct ToolMarks {
  bool Section = false;
  bool Measure = false;
  bool Watch = false;
};

// The check mark (or radio mark) of a menu-bar entry: the toolbar's pressed state or the settings
// menu's check mark, or a tool's being on.
bool MenuBarEntryChecked(const ViewerSettings& settings, int32_t command);
bool MenuBarEntryChecked(const ViewerSettings& settings, const ToolMarks& tools, int32_t command);

// What a text window shows where the help page at helpAddress cannot be opened: a line naming the
// page, then every toolbar button, key and mouse action with what it does.
std::string OfflineHelpText(const std::string& helpAddress);

// The command of a key with its Ctrl and Shift state; 0 when no accelerator matches.
int32_t AcceleratorCommand(AcceleratorKey key, bool ctrl, bool shift);

}  // namespace viewer
