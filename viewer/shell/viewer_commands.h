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
inline constexpr int32_t kDrawingArea = 500;  // its double-click
inline constexpr int32_t kToolbar = 501, kStatusBar = 502, kSceneTextBox = 503, kSceneLabel = 504;
inline constexpr int32_t kReset = 508, kPoints = 509, kLines = 510, kSurfaces = 511, kColors = 512, kCapture = 513,
                         kSettings = 514, kData = 515, kOpen = 516, kSave = 517, kSaveAs = 518, kHelp = 519,
                         kGradientPoints = 520, kShowLines = 521, kAutoScale = 522, kPointSize = 524,
                         kBackgroundColor = 525, kPointColor = 526, kLineColor = 527, kTriangleColor = 528,
                         kRestoreColors = 529, kBackFace = 530, kDepthSort = 531, kRotateX = 532, kRotateY = 533,
                         kSphere = 534, kPointStats = 535, kSkipFirstBlock = 536, kGradientSurfaces = 537,
                         kBlockSurfaces = 538, kDefaultSurfaces = 539, kApply = 540, kReload = 541, kRotateUp = 542,
                         kRotateDown = 543, kRotateLeft = 544, kRotateRight = 545, kSizeUp = 546, kSizeDown = 547,
                         kMoveUp = 548, kMoveDown = 549, kMoveLeft = 550, kMoveRight = 551, kCut = 552, kCopy = 553,
                         kPaste = 554, kClear = 555;
// Commands of the menu bar beyond the toolbar's, numbered from 600 on.
inline constexpr int32_t kExit = 600, kShading = 601, kExactVisibility = 602;
inline constexpr int32_t kViewTop = 610, kViewFront = 611, kViewSide = 612, kViewThreeQuarter = 613, kPerspective = 614;
inline constexpr int32_t kSection = 620;
inline constexpr int32_t kModelInfo = 630, kMeasure = 631, kClearMeasure = 632;
// Settings > Units: the units lengths are shown in, the values 0, 1 and 2 of the setting Units.
inline constexpr int32_t kUnitsFeetInches = 635, kUnitsMetres = 636, kUnitsMillimetres = 637;
inline constexpr int32_t kReloadFile = 640, kWatchFile = 641, kSaveImage = 642;
// File > Open Recent: the entries of the recent files, the latest first.
inline constexpr int32_t kRecentFile = 650;  // 650 to 659
}  // namespace cmd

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
  F1,
  A,
  C,
  D,
  G,
  H,
  O,
  P,
  R,
  S,
  T,
  Z,
  Up,
  Down,
  Left,
  Right,
  KeypadPlus,
  KeypadMinus,
  Q,
  Digit1,
  Digit3,
  Digit5,
  Digit7,
  Digit9,
  Escape,
  F5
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
