#include "viewer/shell/viewer_commands.h"

#include <array>

namespace viewer {
namespace {

constexpr std::array<const char*, 12> kIcons = {"logo",   "xreset",  "xpoints",  "xlines", "xsurfaces", "xcolors",
                                                "xsettings", "xhelp", "xcapture", "xsave", "xopen",     "xdata"};

constexpr ToolbarButton kSeparator{};

constexpr std::array<ToolbarButton, 16> kButtons = {{
    {cmd::Open, "Open", "xopen", ButtonKind::Plain, "Open Existing Cubestead File"},
    {cmd::Save, "Save", "xsave", ButtonKind::Plain, "Save Currently Dislayed Scene"},
    {cmd::SaveAs, "SaveAs", "xsave", ButtonKind::Plain, "Save Currently Displayed Scene to a Specified File"},
    kSeparator,
    {cmd::Reset, "Reset", "xreset", ButtonKind::Plain, "Reset Model to Initial Position"},
    kSeparator,
    {cmd::Points, "Points", "xpoints", ButtonKind::Group, "Display Points Only"},
    {cmd::Lines, "Lines", "xlines", ButtonKind::Group, "Display Lines Only"},
    {cmd::Surfaces, "Surfaces", "xsurfaces", ButtonKind::Group, "Display Surfaces Only"},
    kSeparator,
    {cmd::Colors, "Colors", "xcolors", ButtonKind::DropDown, "Cycle Through/Select Colors"},
    {cmd::Capture, "Capture", "xcapture", ButtonKind::Plain, "Capture the Scene Display Image to the Clipboard"},
    kSeparator,
    {cmd::Data, "Data", "xdata", ButtonKind::Check, "Display the Scene Data (TextBox)"},
    {cmd::Settings, "Settings", "xsettings", ButtonKind::DropDown, "Use Gradient Colors"},
    {cmd::Help, "Help", "xhelp", ButtonKind::Plain, "Open Online Help Page"},
}};

constexpr std::array<MenuEntry, 13> kSettingsMenu = {{
    {cmd::AutoScale, "AutoSize Drawing to Window"},
    {cmd::GradientPoints, "Use Gradient Colored Points"},
    {cmd::ShowLines, "Show Surface Lines"},
    {},
    {cmd::GradientSurfaces, "Gradient Surface Colors"},
    {cmd::BlockSurfaces, "Block Surface Colors"},
    {cmd::DefaultSurfaces, "Default Surface Colors"},
    {},
    {cmd::BackFace, "BackFace"},
    {cmd::DepthSort, "DepthSort"},
    {},
    {cmd::RotateX, "Rotate About X Axis"},
    {cmd::RotateY, "Rotate About Y Axis"},
}};

constexpr std::array<MenuEntry, 6> kColorsMenu = {{
    {cmd::BackgroundColor, "Background Color"},
    {cmd::PointColor, "Point Color"},
    {cmd::LineColor, "Line Color"},
    {cmd::TriangleColor, "Triangle Color"},
    {},
    {cmd::RestoreColors, "Restore Default Colors"},
}};

constexpr std::array<MenuEntry, 7> kSceneTextMenu = {{
    {cmd::Copy, "Copy"},
    {cmd::Cut, "Cut"},
    {cmd::Paste, "Paste"},
    {cmd::Clear, "Delete"},
    {},
    {cmd::Apply, "Apply Edited Scene Data\tCtrl-A"},
    {cmd::Reload, "Reload Scene Data File\tCtrl-R"},
}};

using K = AcceleratorKey;
constexpr std::array<Accelerator, 22> kAccelerators = {{
    {K::F1, false, false, cmd::Help},
    {K::A, true, false, cmd::Apply},
    {K::C, true, false, cmd::Capture},
    {K::D, true, false, cmd::Data},
    {K::G, true, false, cmd::GradientPoints},
    {K::H, true, false, cmd::SkipFirstBlock},
    {K::O, true, false, cmd::Open},
    {K::P, true, false, cmd::PointSize},
    {K::R, true, false, cmd::Reset},
    {K::S, true, false, cmd::Save},
    {K::T, true, false, cmd::Sphere},
    {K::Z, true, false, cmd::PointStats},
    {K::Up, true, false, cmd::RotateUp},
    {K::Down, true, false, cmd::RotateDown},
    {K::Left, true, false, cmd::RotateLeft},
    {K::Right, true, false, cmd::RotateRight},
    {K::Up, false, true, cmd::MoveUp},
    {K::Down, false, true, cmd::MoveDown},
    {K::Left, false, true, cmd::MoveLeft},
    {K::Right, false, true, cmd::MoveRight},
    {K::KeypadPlus, false, false, cmd::SizeUp},
    {K::KeypadMinus, false, false, cmd::SizeDown},
}};

// Keys of the menu bar's commands. Digits choose views; they type as usual in the text box.
// Escape clears the measured points; in the text box it is the text box's own.
constexpr std::array<Accelerator, 8> kMenuBarKeys = {{
    {K::Q, true, false, cmd::Exit},
    {K::F5, false, false, cmd::ReloadFile},
    {K::Digit7, false, false, cmd::ViewTop, true},
    {K::Digit1, false, false, cmd::ViewFront, true},
    {K::Digit3, false, false, cmd::ViewSide, true},
    {K::Digit9, false, false, cmd::ViewThreeQuarter, true},
    {K::Digit5, false, false, cmd::Perspective, true},
    {K::Escape, false, false, cmd::ClearMeasure, true},
}};

constexpr std::array<const char*, 5> kMenuBarMenus = {"File", "View", "Settings", "Tools", "Help"};

using M = MenuMark;
constexpr MenuBarEntry kMenuBar[] = {
    {"File", cmd::Open, "Open..."},
    {"File>Open Recent", cmd::RecentFile + 0, "1"},
    {"File>Open Recent", cmd::RecentFile + 1, "2"},
    {"File>Open Recent", cmd::RecentFile + 2, "3"},
    {"File>Open Recent", cmd::RecentFile + 3, "4"},
    {"File>Open Recent", cmd::RecentFile + 4, "5"},
    {"File>Open Recent", cmd::RecentFile + 5, "6"},
    {"File>Open Recent", cmd::RecentFile + 6, "7"},
    {"File>Open Recent", cmd::RecentFile + 7, "8"},
    {"File>Open Recent", cmd::RecentFile + 8, "9"},
    {"File>Open Recent", cmd::RecentFile + 9, "10"},
    {"File", cmd::Save, "Save"},
    {"File", cmd::SaveAs, "Save As..."},
    {"File", cmd::SaveImage, "Save Image..."},
    {"File"},
    {"File", cmd::Apply, "Apply Edited Scene Data"},
    {"File", cmd::Reload, "Reload Scene Data File"},
    {"File", cmd::ReloadFile, "Reload"},
    {"File", cmd::WatchFile, "Watch File", M::Check},
    {"File"},
    {"File", cmd::Sphere, "Show the Generated Sphere"},
    {"File"},
    {"File", cmd::Exit, "Exit"},

    {"View", cmd::Reset, "Reset"},
    {"View"},
    {"View", cmd::Points, "Points", M::Radio},
    {"View", cmd::Lines, "Lines", M::Radio},
    {"View", cmd::Surfaces, "Surfaces", M::Radio},
    {"View"},
    {"View", cmd::ViewTop, "Top"},
    {"View", cmd::ViewFront, "Front"},
    {"View", cmd::ViewSide, "Side"},
    {"View", cmd::ViewThreeQuarter, "Three-Quarter"},
    {"View", cmd::Perspective, "Perspective", M::Check},
    {"View"},
    {"View", cmd::SizeUp, "Larger"},
    {"View", cmd::SizeDown, "Smaller"},
    {"View>Rotate", cmd::RotateUp, "Rotate Up"},
    {"View>Rotate", cmd::RotateDown, "Rotate Down"},
    {"View>Rotate", cmd::RotateLeft, "Rotate Left"},
    {"View>Rotate", cmd::RotateRight, "Rotate Right"},
    {"View>Move", cmd::MoveUp, "Move Up"},
    {"View>Move", cmd::MoveDown, "Move Down"},
    {"View>Move", cmd::MoveLeft, "Move Left"},
    {"View>Move", cmd::MoveRight, "Move Right"},
    {"View"},
    {"View", cmd::Data, "Scene Data", M::Check},
    {"View", cmd::SkipFirstBlock, "Skip or Show the First Block"},
    {"View"},
    {"View", cmd::ModelInfo, "Model Info"},

    {"Settings", cmd::AutoScale, "AutoSize Drawing to Window", M::Check},
    {"Settings", cmd::GradientPoints, "Use Gradient Colored Points", M::Check},
    {"Settings", cmd::ShowLines, "Show Surface Lines", M::Check},
    {"Settings", cmd::PointSize, "Next Point Size"},
    {"Settings"},
    {"Settings", cmd::GradientSurfaces, "Gradient Surface Colors", M::Radio},
    {"Settings", cmd::BlockSurfaces, "Block Surface Colors", M::Radio},
    {"Settings", cmd::DefaultSurfaces, "Default Surface Colors", M::Radio},
    {"Settings"},
    {"Settings", cmd::Shading, "Shaded Surfaces", M::Check},
    {"Settings", cmd::ExactVisibility, "Exact Visibility", M::Check},
    {"Settings"},
    {"Settings", cmd::BackFace, "BackFace", M::Check},
    {"Settings", cmd::DepthSort, "DepthSort", M::Check},
    {"Settings"},
    {"Settings", cmd::RotateX, "Rotate About X Axis", M::Check},
    {"Settings", cmd::RotateY, "Rotate About Y Axis", M::Check},
    {"Settings"},
    {"Settings>Units", cmd::UnitsFeetInches, "Feet and Inches", M::Radio},
    {"Settings>Units", cmd::UnitsMetres, "Metres", M::Radio},
    {"Settings>Units", cmd::UnitsMillimetres, "Millimetres", M::Radio},
    {"Settings>Colors", cmd::Colors, "Next Background Color"},
    {"Settings>Colors"},
    {"Settings>Colors", cmd::BackgroundColor, "Background Color..."},
    {"Settings>Colors", cmd::PointColor, "Point Color..."},
    {"Settings>Colors", cmd::LineColor, "Line Color..."},
    {"Settings>Colors", cmd::TriangleColor, "Triangle Color..."},
    {"Settings>Colors"},
    {"Settings>Colors", cmd::RestoreColors, "Restore Default Colors"},

    {"Tools", cmd::Capture, "Capture to Clipboard"},
    {"Tools", cmd::PointStats, "Count Points"},
    {"Tools"},
    {"Tools", cmd::Section, "Section", M::Check},
    {"Tools", cmd::Measure, "Measure", M::Check},
    {"Tools", cmd::ClearMeasure, "Clear Measured Points"},

    {"Help", cmd::Help, "Online Help"},
};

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
  return "";
}

// What a command does, in the words of its button or menu entry where it has one.
std::string ActionText(int32_t command) {
  if (std::string tip = ToolTipText(command); !tip.empty()) return tip;
  for (std::span<const MenuEntry> menu : {SettingsMenu(), ColorsMenu(), SceneTextMenu()})
    for (const MenuEntry& e : menu)
      if (e.Command == command) {
        const std::string text = e.Text;
        return text.substr(0, text.find('\t'));
      }
  switch (command) {
    case cmd::PointSize: return "Next Point Size (1, 2, 5, 10)";
    case cmd::Sphere: return "Show the Internally Generated Sphere";
    case cmd::PointStats: return "Count Total and Unique Points";
    case cmd::SkipFirstBlock: return "Skip or Show the First Block";
    case cmd::RotateUp: return "Rotate Up";
    case cmd::RotateDown: return "Rotate Down";
    case cmd::RotateLeft: return "Rotate Left";
    case cmd::RotateRight: return "Rotate Right";
    case cmd::MoveUp: return "Move Up";
    case cmd::MoveDown: return "Move Down";
    case cmd::MoveLeft: return "Move Left";
    case cmd::MoveRight: return "Move Right";
    case cmd::SizeUp: return "Larger";
    case cmd::SizeDown: return "Smaller";
    default: break;
  }
  for (const MenuBarEntry& e : kMenuBar)
    if (e.Command == command) return e.Text;
  return {};
}

std::string KeyText(const Accelerator& a) {
  return std::string(a.Ctrl ? "Ctrl+" : "") + (a.Shift ? "Shift+" : "") + KeyName(a.Key);
}

}  // namespace

std::string OfflineHelpText(const std::string& helpAddress) {
  std::string text = "The help page " + helpAddress +
                     " could not be opened: the desktop has no web browser for it. This is the viewer's own "
                     "help text.\r\n\r\nToolbar:\r\n";
  for (const ToolbarButton& b : kButtons)
    if (b.Command != 0) text += std::string(" - ") + b.Caption + " - " + ActionText(b.Command) + "\r\n";
  text += "\r\nKeys:\r\n";
  for (std::span<const Accelerator> keys : {std::span<const Accelerator>(kAccelerators), MenuBarKeys()})
    for (const Accelerator& a : keys) text += " - " + KeyText(a) + " - " + ActionText(a.Command) + "\r\n";
  text +=
      "\r\nMouse:\r\n - Drag with the left button - Rotate the Model\r\n - Wheel - Larger or Smaller\r\n"
      " - Double-Click - Reset Model to Initial Position\r\n";
  return text;
}

std::span<const char* const> ToolbarIconNames() { return kIcons; }

std::span<const ToolbarButton> ToolbarButtons() { return kButtons; }

std::string ToolTipText(int32_t command) {
  if (command < 505 || command > 519) return {};
  for (const ToolbarButton& button : kButtons)
    if (button.Command == command) return button.ToolTip;
  return {};
}

bool ButtonPressed(const ViewerSettings& settings, int32_t command) {
  switch (command) {
    case cmd::Points: return settings.DisplayType == 1;
    case cmd::Lines: return settings.DisplayType == 2;
    case cmd::Surfaces: return settings.DisplayType == 3;
    case cmd::Data: return settings.ShowData != 0;
    default: return false;
  }
}

std::span<const MenuEntry> SettingsMenu() { return kSettingsMenu; }
std::span<const MenuEntry> ColorsMenu() { return kColorsMenu; }
std::span<const MenuEntry> SceneTextMenu() { return kSceneTextMenu; }

bool MenuEntryChecked(const ViewerSettings& settings, int32_t command) {
  switch (command) {
    case cmd::AutoScale: return settings.AutoScale != 0;
    case cmd::GradientPoints: return settings.Gradient != 0;
    case cmd::ShowLines: return settings.ShowLines != 0;
    case cmd::GradientSurfaces: return settings.TColorScheme == 0;
    case cmd::BlockSurfaces: return settings.TColorScheme == 1;
    case cmd::DefaultSurfaces: return settings.TColorScheme == 2;
    case cmd::BackFace: return settings.BackFace != 0;
    case cmd::DepthSort: return settings.DepthSort != 0;
    case cmd::RotateX: return settings.RotateX != 0;
    case cmd::RotateY: return settings.RotateY != 0;
    default: return false;
  }
}

std::span<const Accelerator> Accelerators() { return kAccelerators; }

int32_t AcceleratorCommand(AcceleratorKey key, bool ctrl, bool shift) {
  for (const Accelerator& a : kAccelerators)
    if (a.Key == key && a.Ctrl == ctrl && a.Shift == shift) return a.Command;
  return 0;
}

std::span<const Accelerator> MenuBarKeys() { return kMenuBarKeys; }

int32_t KeyCommand(AcceleratorKey key, bool ctrl, bool shift, bool inTextBox) {
  for (std::span<const Accelerator> keys : {std::span<const Accelerator>(kAccelerators), MenuBarKeys()})
    for (const Accelerator& a : keys)
      if (a.Key == key && a.Ctrl == ctrl && a.Shift == shift) return a.TypesInText && inTextBox ? 0 : a.Command;
  return 0;
}

std::string ShortcutText(int32_t command) {
  for (std::span<const Accelerator> keys : {std::span<const Accelerator>(kAccelerators), MenuBarKeys()})
    for (const Accelerator& a : keys)
      if (a.Command == command) return KeyText(a);
  return {};
}

int RecentFileIndex(int32_t command) {
  return command >= cmd::RecentFile && command < cmd::RecentFile + MaxRecentFiles ? command - cmd::RecentFile : -1;
}

std::span<const char* const> MenuBarMenus() { return kMenuBarMenus; }
std::span<const MenuBarEntry> MenuBarEntries() { return kMenuBar; }

int32_t MenuBarCommandOf(int32_t command) { return command == cmd::Settings ? cmd::GradientPoints : command; }

bool MenuBarEntryChecked(const ViewerSettings& settings, const ToolMarks& tools, int32_t command) {
  if (command == cmd::Section) return tools.Section;
  if (command == cmd::Measure) return tools.Measure;
  if (command == cmd::WatchFile) return tools.Watch;
  return MenuBarEntryChecked(settings, command);
}

bool MenuBarEntryChecked(const ViewerSettings& settings, int32_t command) {
  switch (command) {
    case cmd::Shading: return settings.Shading != 0;
    case cmd::ExactVisibility: return settings.DepthBuffer != 0;
    case cmd::Perspective: return settings.Perspective != 0;
    case cmd::UnitsFeetInches:
    case cmd::UnitsMetres:
    case cmd::UnitsMillimetres: return settings.Units == command - cmd::UnitsFeetInches;
    default: return ButtonPressed(settings, command) || MenuEntryChecked(settings, command);
  }
}

}  // namespace viewer
