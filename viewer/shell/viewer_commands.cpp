/*
 * Holds the fixed tables behind the viewer's toolbar, menus and keys, and answers lookups on them
 * by command number or by key. The command number ties the tables together: a key press resolves
 * to one, and the same number then finds the tooltip, menu text, shortcut and check mark. In the
 * button and menu tables 0 marks a separator, and the key lookups return it for no command. No
 * state is kept here; the mark functions read only the settings and tool flags passed in. The
 * offline help text is built from the same tables, so its button and key lists follow any edit to
 * them.
 */
#include "viewer/shell/viewer_commands.h"

#include <array>

namespace viewer {
namespace {

// An icon's number is its place in this list plus one, so a name inserted in the middle would
// shift the numbers of all that follow. The Icon strings in kButtons are taken from these names;
// "logo" is the one that no button uses.
constexpr std::array<const char*, 12> kIcons = {"logo",      "xreset", "xpoints",  "xlines", "xsurfaces", "xcolors",
                                                "xsettings", "xhelp",  "xcapture", "xsave",  "xopen",     "xdata"};

// All members keep their defaults, which gives Command 0 and ButtonKind::Separator.
constexpr ToolbarButton kSeparator{};

// The size is written out: one row too many does not compile, while a size larger than the rows
// fills the end with default buttons, which are separators. The commands here run from 508 to 519;
// one above 519 would get no text from ToolTipText unless the range there is widened.
constexpr std::array<ToolbarButton, 16> kButtons = {{
    {cmd::kOpen, "Open", "xopen", ButtonKind::Plain, "Open Existing Cubestead File"},
    {cmd::kSave, "Save", "xsave", ButtonKind::Plain, "Save Currently Dislayed Scene"},
    {cmd::kSaveAs, "SaveAs", "xsave", ButtonKind::Plain, "Save Currently Displayed Scene to a Specified File"},
    kSeparator,
    {cmd::kReset, "Reset", "xreset", ButtonKind::Plain, "Reset Model to Initial Position"},
    kSeparator,
    {cmd::kPoints, "Points", "xpoints", ButtonKind::Group, "Display Points Only"},
    {cmd::kLines, "Lines", "xlines", ButtonKind::Group, "Display Lines Only"},
    {cmd::kSurfaces, "Surfaces", "xsurfaces", ButtonKind::Group, "Display Surfaces Only"},
    kSeparator,
    {cmd::kColors, "Colors", "xcolors", ButtonKind::DropDown, "Cycle Through/Select Colors"},
    {cmd::kCapture, "Capture", "xcapture", ButtonKind::Plain, "Capture the Scene Display Image to the Clipboard"},
    kSeparator,
    {cmd::kData, "Data", "xdata", ButtonKind::Check, "Display the Scene Data (TextBox)"},
    {cmd::kSettings, "Settings", "xsettings", ButtonKind::DropDown, "Use Gradient Colors"},
    {cmd::kHelp, "Help", "xhelp", ButtonKind::Plain, "Open Online Help Page"},
}};

// The three surface colour entries each stand for one value of TColorScheme, so MenuEntryChecked
// ticks at most one of them. All these commands appear again in kMenuBar with their own copy of
// the text, so a change of wording has to be made in both places.
constexpr std::array<MenuEntry, 13> kSettingsMenu = {{
    {cmd::kAutoScale, "AutoSize Drawing to Window"},
    {cmd::kGradientPoints, "Use Gradient Colored Points"},
    {cmd::kShowLines, "Show Surface Lines"},
    {},
    {cmd::kGradientSurfaces, "Gradient Surface Colors"},
    {cmd::kBlockSurfaces, "Block Surface Colors"},
    {cmd::kDefaultSurfaces, "Default Surface Colors"},
    {},
    {cmd::kBackFace, "BackFace"},
    {cmd::kDepthSort, "DepthSort"},
    {},
    {cmd::kRotateX, "Rotate About X Axis"},
    {cmd::kRotateY, "Rotate About Y Axis"},
}};

constexpr std::array<MenuEntry, 6> kColorsMenu = {{
    {cmd::kBackgroundColor, "Background Color"},
    {cmd::kPointColor, "Point Color"},
    {cmd::kLineColor, "Line Color"},
    {cmd::kTriangleColor, "Triangle Color"},
    {},
    {cmd::kRestoreColors, "Restore Default Colors"},
}};

// A tab in a text divides the words of the action from its key label; ActionText keeps only the
// words before it.
constexpr std::array<MenuEntry, 7> kSceneTextMenu = {{
    {cmd::kCopy, "Copy"},
    {cmd::kCut, "Cut"},
    {cmd::kPaste, "Paste"},
    {cmd::kClear, "Delete"},
    {},
    {cmd::kApply, "Apply Edited Scene Data\tCtrl-A"},
    {cmd::kReload, "Reload Scene Data File\tCtrl-R"},
}};

using K = AcceleratorKey;
// The two flags of a row are Ctrl and Shift, and both must match exactly. That lets an arrow key
// serve twice: Ctrl+Up rotates, Shift+Up moves, and Up alone finds nothing. TypesInText is left at
// false in every row, so KeyCommand returns these commands even while the text box has the focus.
constexpr std::array<Accelerator, 22> kAccelerators = {{
    {K::F1, false, false, cmd::kHelp},
    {K::A, true, false, cmd::kApply},
    {K::C, true, false, cmd::kCapture},
    {K::D, true, false, cmd::kData},
    {K::G, true, false, cmd::kGradientPoints},
    {K::H, true, false, cmd::kSkipFirstBlock},
    {K::O, true, false, cmd::kOpen},
    {K::P, true, false, cmd::kPointSize},
    {K::R, true, false, cmd::kReset},
    {K::S, true, false, cmd::kSave},
    {K::T, true, false, cmd::kSphere},
    {K::Z, true, false, cmd::kPointStats},
    {K::Up, true, false, cmd::kRotateUp},
    {K::Down, true, false, cmd::kRotateDown},
    {K::Left, true, false, cmd::kRotateLeft},
    {K::Right, true, false, cmd::kRotateRight},
    {K::Up, false, true, cmd::kMoveUp},
    {K::Down, false, true, cmd::kMoveDown},
    {K::Left, false, true, cmd::kMoveLeft},
    {K::Right, false, true, cmd::kMoveRight},
    {K::KeypadPlus, false, false, cmd::kSizeUp},
    {K::KeypadMinus, false, false, cmd::kSizeDown},
}};

// Keys of the menu bar's commands. Digits choose views; they type as usual in the text box.
// Escape clears the measured points; in the text box it is the text box's own.
constexpr std::array<Accelerator, 8> kMenuBarKeys = {{
    {K::Q, true, false, cmd::kExit},
    {K::F5, false, false, cmd::kReloadFile},
    {K::Digit7, false, false, cmd::kViewTop, true},
    {K::Digit1, false, false, cmd::kViewFront, true},
    {K::Digit3, false, false, cmd::kViewSide, true},
    {K::Digit9, false, false, cmd::kViewThreeQuarter, true},
    {K::Digit5, false, false, cmd::kPerspective, true},
    {K::Escape, false, false, cmd::kClearMeasure, true},
}};

// Every Menu path in kMenuBar begins with one of these names, so renaming a menu means changing
// its rows as well.
constexpr std::array<const char*, 5> kMenuBarMenus = {"File", "View", "Settings", "Tools", "Help"};

using M = MenuMark;
// A row with only a Menu is a separator, because its Command stays 0. The array takes its size
// from its rows, so adding one needs no count changed. The ten recent-file rows are written out by
// hand, text "1" for index 0 up to "10" for index 9, and do not follow kMaxRecentFiles if that
// changes. The toolbar's kSettings is the one button command without a row; MenuBarCommandOf
// translates it.
constexpr MenuBarEntry kMenuBar[] = {
    {"File", cmd::kOpen, "Open..."},
    {"File>Open Recent", cmd::kRecentFile + 0, "1"},
    {"File>Open Recent", cmd::kRecentFile + 1, "2"},
    {"File>Open Recent", cmd::kRecentFile + 2, "3"},
    {"File>Open Recent", cmd::kRecentFile + 3, "4"},
    {"File>Open Recent", cmd::kRecentFile + 4, "5"},
    {"File>Open Recent", cmd::kRecentFile + 5, "6"},
    {"File>Open Recent", cmd::kRecentFile + 6, "7"},
    {"File>Open Recent", cmd::kRecentFile + 7, "8"},
    {"File>Open Recent", cmd::kRecentFile + 8, "9"},
    {"File>Open Recent", cmd::kRecentFile + 9, "10"},
    {"File", cmd::kSave, "Save"},
    {"File", cmd::kSaveAs, "Save As..."},
    {"File", cmd::kSaveImage, "Save Image..."},
    {"File"},
    {"File", cmd::kApply, "Apply Edited Scene Data"},
    {"File", cmd::kReload, "Reload Scene Data File"},
    {"File", cmd::kReloadFile, "Reload"},
    {"File", cmd::kWatchFile, "Watch File", M::Check},
    {"File"},
    {"File", cmd::kSphere, "Show the Generated Sphere"},
    {"File"},
    {"File", cmd::kExit, "Exit"},

    {"View", cmd::kReset, "Reset"},
    {"View"},
    {"View", cmd::kPoints, "Points", M::Radio},
    {"View", cmd::kLines, "Lines", M::Radio},
    {"View", cmd::kSurfaces, "Surfaces", M::Radio},
    {"View"},
    {"View", cmd::kViewTop, "Top"},
    {"View", cmd::kViewFront, "Front"},
    {"View", cmd::kViewSide, "Side"},
    {"View", cmd::kViewThreeQuarter, "Three-Quarter"},
    {"View", cmd::kPerspective, "Perspective", M::Check},
    {"View"},
    {"View", cmd::kSizeUp, "Larger"},
    {"View", cmd::kSizeDown, "Smaller"},
    {"View>Rotate", cmd::kRotateUp, "Rotate Up"},
    {"View>Rotate", cmd::kRotateDown, "Rotate Down"},
    {"View>Rotate", cmd::kRotateLeft, "Rotate Left"},
    {"View>Rotate", cmd::kRotateRight, "Rotate Right"},
    {"View>Move", cmd::kMoveUp, "Move Up"},
    {"View>Move", cmd::kMoveDown, "Move Down"},
    {"View>Move", cmd::kMoveLeft, "Move Left"},
    {"View>Move", cmd::kMoveRight, "Move Right"},
    {"View"},
    {"View", cmd::kData, "Scene Data", M::Check},
    {"View", cmd::kSkipFirstBlock, "Skip or Show the First Block"},
    {"View"},
    {"View", cmd::kModelInfo, "Model Info"},

    {"Settings", cmd::kAutoScale, "AutoSize Drawing to Window", M::Check},
    {"Settings", cmd::kGradientPoints, "Use Gradient Colored Points", M::Check},
    {"Settings", cmd::kShowLines, "Show Surface Lines", M::Check},
    {"Settings", cmd::kPointSize, "Next Point Size"},
    {"Settings"},
    {"Settings", cmd::kGradientSurfaces, "Gradient Surface Colors", M::Radio},
    {"Settings", cmd::kBlockSurfaces, "Block Surface Colors", M::Radio},
    {"Settings", cmd::kDefaultSurfaces, "Default Surface Colors", M::Radio},
    {"Settings"},
    {"Settings", cmd::kShading, "Shaded Surfaces", M::Check},
    {"Settings", cmd::kExactVisibility, "Exact Visibility", M::Check},
    {"Settings"},
    {"Settings", cmd::kBackFace, "BackFace", M::Check},
    {"Settings", cmd::kDepthSort, "DepthSort", M::Check},
    {"Settings"},
    {"Settings", cmd::kRotateX, "Rotate About X Axis", M::Check},
    {"Settings", cmd::kRotateY, "Rotate About Y Axis", M::Check},
    {"Settings"},
    {"Settings>Units", cmd::kUnitsFeetInches, "Feet and Inches", M::Radio},
    {"Settings>Units", cmd::kUnitsMetres, "Metres", M::Radio},
    {"Settings>Units", cmd::kUnitsMillimetres, "Millimetres", M::Radio},
    {"Settings>Colors", cmd::kColors, "Next Background Color"},
    {"Settings>Colors"},
    {"Settings>Colors", cmd::kBackgroundColor, "Background Color..."},
    {"Settings>Colors", cmd::kPointColor, "Point Color..."},
    {"Settings>Colors", cmd::kLineColor, "Line Color..."},
    {"Settings>Colors", cmd::kTriangleColor, "Triangle Color..."},
    {"Settings>Colors"},
    {"Settings>Colors", cmd::kRestoreColors, "Restore Default Colors"},

    {"Tools", cmd::kCapture, "Capture to Clipboard"},
    {"Tools", cmd::kPointStats, "Count Points"},
    {"Tools"},
    {"Tools", cmd::kSection, "Section", M::Check},
    {"Tools", cmd::kMeasure, "Measure", M::Check},
    {"Tools", cmd::kClearMeasure, "Clear Measured Points"},

    {"Help", cmd::kHelp, "Online Help"},
};

// The switch names every enumerator and has no default, so a compiler that checks switches can
// warn when a key is added without a name.
const char* KeyName(AcceleratorKey key) {
  switch (key) {
    case K::F1: return "F1";
    case K::A: return "A";
    case K::C: return "C";
    case K::D: return "D";
    case K::G: return "G";
    case K::H: return "H";
    case K::O: return "O";
    case K::P: return "P";
    case K::R: return "R";
    case K::S: return "S";
    case K::T: return "T";
    case K::Z: return "Z";
    case K::Up: return "Up";
    case K::Down: return "Down";
    case K::Left: return "Left";
    case K::Right: return "Right";
    case K::KeypadPlus: return "Keypad +";
    case K::KeypadMinus: return "Keypad -";
    case K::Q: return "Q";
    case K::Digit1: return "1";
    case K::Digit3: return "3";
    case K::Digit5: return "5";
    case K::Digit7: return "7";
    case K::Digit9: return "9";
    case K::Escape: return "Escape";
    case K::F5: return "F5";
  }
  // Reached only by a value that is none of the enumerators; KeyText would then show the modifiers
  // alone.
  return "";
}

// What a command does, in the words of its button or menu entry where it has one.
std::string ActionText(int32_t command) {
  // The tooltip goes first as the fuller wording: kReset gives "Reset Model to Initial Position"
  // here, where the menu bar has only "Reset".
  if (std::string tip = ToolTipText(command); !tip.empty()) return tip;
  // Finds commands that have a menu entry but no tooltip, such as kApply. Command 0 would also end
  // here, at the first separator of the settings menu, with an empty text.
  for (std::span<const MenuEntry> menu : {SettingsMenu(), ColorsMenu(), SceneTextMenu()})
    for (const MenuEntry& e : menu)
      if (e.Command == command) {
        const std::string text = e.Text;
        // "Apply Edited Scene Data\tCtrl-A" becomes "Apply Edited Scene Data". Without a tab, find
        // returns npos and substr keeps the whole text.
        return text.substr(0, text.find('\t'));
      }
  // These texts have to be tried before the menu bar, because some say more than its rows do:
  // kPointStats is "Count Total and Unique Points" here and "Count Points" there.
  switch (command) {
    case cmd::kPointSize: return "Next Point Size (1, 2, 5, 10)";
    case cmd::kSphere: return "Show the Internally Generated Sphere";
    case cmd::kPointStats: return "Count Total and Unique Points";
    case cmd::kSkipFirstBlock: return "Skip or Show the First Block";
    case cmd::kRotateUp: return "Rotate Up";
    case cmd::kRotateDown: return "Rotate Down";
    case cmd::kRotateLeft: return "Rotate Left";
    case cmd::kRotateRight: return "Rotate Right";
    case cmd::kMoveUp: return "Move Up";
    case cmd::kMoveDown: return "Move Down";
    case cmd::kMoveLeft: return "Move Left";
    case cmd::kMoveRight: return "Move Right";
    case cmd::kSizeUp: return "Larger";
    case cmd::kSizeDown: return "Smaller";
    default: break;
  }
  // The last source, for commands worded only in the menu bar: kExit gives "Exit" and kViewTop
  // gives "Top".
  for (const MenuBarEntry& e : kMenuBar)
    if (e.Command == command) return e.Text;
  return {};
}

// Ctrl is written before Shift, so the row for Left with Shift gives "Shift+Left". The first piece
// is made a std::string because two plain character pointers cannot be joined with +.
std::string KeyText(const Accelerator& a) {
  return std::string(a.Ctrl ? "Ctrl+" : "") + (a.Shift ? "Shift+" : "") + KeyName(a.Key);
}

}  // namespace

// Builds the text in four parts: the notice with the address, the toolbar, the keys and the mouse.
// Lines end in "\r\n" throughout, and a new line should do the same.
std::string OfflineHelpText(const std::string& helpAddress) {
  std::string text = "The help page " + helpAddress +
                     " could not be opened: the desktop has no web browser for it. This is the viewer's own "
                     "help text.\r\n\r\nToolbar:\r\n";
  // Separators are skipped, as they have neither caption nor action. The Reset button becomes " -
  // Reset - Reset Model to Initial Position".
  for (const ToolbarButton& b : kButtons)
    if (b.Command != 0) text += std::string(" - ") + b.Caption + " - " + ActionText(b.Command) + "\r\n";
  text += "\r\nKeys:\r\n";
  // The explicit span around kAccelerators is needed because a braced list in a range-based for
  // must have elements of one type, and MenuBarKeys() already returns a span.
  for (std::span<const Accelerator> keys : {std::span<const Accelerator>(kAccelerators), MenuBarKeys()})
    for (const Accelerator& a : keys) text += " - " + KeyText(a) + " - " + ActionText(a.Command) + "\r\n";
  // The mouse actions are in no table, so this text must be edited by hand when they change.
  text +=
      "\r\nMouse:\r\n - Drag with the left button - Rotate the Model\r\n - Wheel - Larger or Smaller\r\n"
      " - Double-Click - Reset Model to Initial Position\r\n";
  return text;
}

// Like the other span getters here, this returns a view of a constant array that lives as long as
// the program, so callers may keep it and have nothing to free.
std::span<const char* const> ToolbarIconNames() { return kIcons; }

std::span<const ToolbarButton> ToolbarButtons() { return kButtons; }

std::string ToolTipText(int32_t command) {
  // Keeps command 0 from matching a separator. The numbers 505 to 507 pass this test but belong to
  // no button, so they still end with an empty text.
  if (command < 505 || command > 519) return {};
  for (const ToolbarButton& button : kButtons)
    if (button.Command == command) return button.ToolTip;
  return {};
}

// DisplayType holds a single value, so at most one of Points, Lines and Surfaces is pressed, and
// none is when the value lies outside 1 to 3. Commands that have no lasting state, such as kOpen,
// are never pressed.
bool ButtonPressed(const ViewerSettings& settings, int32_t command) {
  switch (command) {
    case cmd::kPoints: return settings.DisplayType == 1;
    case cmd::kLines: return settings.DisplayType == 2;
    case cmd::kSurfaces: return settings.DisplayType == 3;
    case cmd::kData: return settings.ShowData != 0;
    default: return false;
  }
}

std::span<const MenuEntry> SettingsMenu() { return kSettingsMenu; }
std::span<const MenuEntry> ColorsMenu() { return kColorsMenu; }
std::span<const MenuEntry> SceneTextMenu() { return kSceneTextMenu; }

// The surface colour commands compare TColorScheme with 0, 1 and 2, so they exclude each other;
// the other entries are independent switches, on for any nonzero value.
bool MenuEntryChecked(const ViewerSettings& settings, int32_t command) {
  switch (command) {
    case cmd::kAutoScale: return settings.AutoScale != 0;
    case cmd::kGradientPoints: return settings.Gradient != 0;
    case cmd::kShowLines: return settings.ShowLines != 0;
    case cmd::kGradientSurfaces: return settings.TColorScheme == 0;
    case cmd::kBlockSurfaces: return settings.TColorScheme == 1;
    case cmd::kDefaultSurfaces: return settings.TColorScheme == 2;
    case cmd::kBackFace: return settings.BackFace != 0;
    case cmd::kDepthSort: return settings.DepthSort != 0;
    case cmd::kRotateX: return settings.RotateX != 0;
    case cmd::kRotateY: return settings.RotateY != 0;
    default: return false;
  }
}

std::span<const Accelerator> Accelerators() { return kAccelerators; }

// Searches the 22 accelerators only, so the menu bar's keys give 0 here; KeyCommand covers both
// tables. Ctrl+Shift+C also gives 0, since the row for C asks for Shift to be up.
int32_t AcceleratorCommand(AcceleratorKey key, bool ctrl, bool shift) {
  for (const Accelerator& a : kAccelerators)
    if (a.Key == key && a.Ctrl == ctrl && a.Shift == shift) return a.Command;
  return 0;
}

std::span<const Accelerator> MenuBarKeys() { return kMenuBarKeys; }

// The first matching row decides, even when the answer is 0 because the key has to type. Digit7
// gives kViewTop (610) outside the text box and 0 inside it, while F1 gives kHelp in both cases.
int32_t KeyCommand(AcceleratorKey key, bool ctrl, bool shift, bool inTextBox) {
  for (std::span<const Accelerator> keys : {std::span<const Accelerator>(kAccelerators), MenuBarKeys()})
    for (const Accelerator& a : keys)
      if (a.Key == key && a.Ctrl == ctrl && a.Shift == shift) return a.TypesInText && inTextBox ? 0 : a.Command;
  return 0;
}

// Returns the first key found, so if a command were given a second one, only the earlier row would
// show, with kAccelerators ahead of the menu bar's keys.
std::string ShortcutText(int32_t command) {
  for (std::span<const Accelerator> keys : {std::span<const Accelerator>(kAccelerators), MenuBarKeys()})
    for (const Accelerator& a : keys)
      if (a.Command == command) return KeyText(a);
  return {};
}

int RecentFileIndex(int32_t command) {
  // The range excludes its upper end: 650 gives 0 and 652 gives 2. Failure is -1 because 0 is
  // already the latest file.
  return command >= cmd::kRecentFile && command < cmd::kRecentFile + kMaxRecentFiles ? command - cmd::kRecentFile : -1;
}

std::span<const char* const> MenuBarMenus() { return kMenuBarMenus; }
std::span<const MenuBarEntry> MenuBarEntries() { return kMenuBar; }

// Needed before looking up the Settings button's command in the menu bar or the key tables, where
// 514 has no row; 520 has one in each and yields "Ctrl+G" from ShortcutText.
int32_t MenuBarCommandOf(int32_t command) { return command == cmd::kSettings ? cmd::kGradientPoints : command; }

// Tool states are not part of ViewerSettings, so their three commands are answered here and the
// rest passed on. The overload without ToolMarks returns false for these three, whatever the tools
// are doing.
bool MenuBarEntryChecked(const ViewerSettings& settings, const ToolMarks& tools, int32_t command) {
  if (command == cmd::kSection) return tools.Section;
  if (command == cmd::kMeasure) return tools.Measure;
  if (command == cmd::kWatchFile) return tools.Watch;
  return MenuBarEntryChecked(settings, command);
}

bool MenuBarEntryChecked(const ViewerSettings& settings, int32_t command) {
  switch (command) {
    case cmd::kShading: return settings.Shading != 0;
    case cmd::kExactVisibility: return settings.DepthBuffer != 0;
    case cmd::kPerspective: return settings.Perspective != 0;
    // The three unit commands must stay consecutive and in the order of the values of Units: for
    // kUnitsMetres, 636 - 635 = 1, so it is marked when Units is 1.
    case cmd::kUnitsFeetInches:
    case cmd::kUnitsMetres:
    case cmd::kUnitsMillimetres: return settings.Units == command - cmd::kUnitsFeetInches;
    // The two functions answer for separate sets of commands and return false for the rest, so
    // joining them with "or" cannot mix their results. A command unknown to both is unmarked.
    default: return ButtonPressed(settings, command) || MenuEntryChecked(settings, command);
  }
}

}  // namespace viewer
