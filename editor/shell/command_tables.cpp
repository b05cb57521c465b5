/*
 * Holds the editor's toolbars, menus, menu bar and shortcut keys as constant tables, and answers
 * questions about a command by searching them. The command number ties everything together: a
 * button, a menu entry, a key and a setting belong to one another through it alone. Number 0 means
 * no command and stands in separators and submenu titles, so several searches turn it away. No
 * state is kept here; whether something is checked is worked out anew from the settings passed in.
 */
#include "editor/shell/command_tables.h"

#include <array>
#include <string_view>

#include "editor/canvas/mouse_tools.h"
#include "editor/shell/commands.h"

namespace editor {
namespace {

// An entry left at its defaults marks a gap between buttons. It sits in the rows like a button, so
// code that walks them meets it too.
constexpr ToolbarButton kSeparator{};

// Entries are handed out in this order. A Check button also needs a case in IsButtonPressed, or it
// would never look pressed, and a row in kToggles to have a setting to flip.
constexpr std::array kFirstRow{
    ToolbarButton{kCmdOpen, "Open", "xopen", ButtonKind::DropDown, "Open Existing Layout"},
    ToolbarButton{kCmdNew, "New", "xnew", ButtonKind::Plain, "Create New Layout"},
    ToolbarButton{kCmdSave, "Save", "xsave", ButtonKind::Plain, "Save Layout As Current File Name (No Confirmation)"},
    ToolbarButton{kCmdSaveAs, "SaveAs", "xsave", ButtonKind::Plain, "Save Layout As"},
    kSeparator,
    ToolbarButton{kCmdImport, "Import", "ximport", ButtonKind::DropDown,
                  "Add Content of Existing File to Current Layout"},
    kSeparator,
    ToolbarButton{kCmdShowLibrary, "Library", "xlibrary", ButtonKind::Check, "Show Library Selections"},
    ToolbarButton{kCmdShowContent, "Content", "xcontent", ButtonKind::Check, "Show Layout Content"},
    kSeparator,
    ToolbarButton{kCmdShowRuler, "Ruler", "xruler", ButtonKind::Check, "Dipslay Ruler in Layout"},
    ToolbarButton{kCmdShowGrid, "Grid", "xgrid", ButtonKind::Check, "Show Grid Marks"},
    ToolbarButton{kCmdSnap, "Snap", "xsnap", ButtonKind::Check, "Set Coordinates to Grid Values"},
    kSeparator,
    ToolbarButton{kCmdShowDesc, "Desc", "xtitle", ButtonKind::Check, "Display Item Description in Layout"},
    ToolbarButton{kCmdShowImages, "Images", "xobject", ButtonKind::Check, "Display Item Images in Layout"},
    kSeparator,
    ToolbarButton{kCmdSettings, "Settings", "xsettings", ButtonKind::DropDown, "Settings"},
    ToolbarButton{kCmdHelp, "Help", "xhelp", ButtonKind::DropDown, "Open Online Help"},
};

// The Group buttons work as one choice because IsButtonPressed reads all of them from DrawMode,
// which holds one mode at a time.
constexpr std::array kSecondRow{
    ToolbarButton{kCmdClear, "Clear", "xempty", ButtonKind::Plain, "Clear Drawing"},
    ToolbarButton{kCmdTruncate, "Truncate", "xtruncate", ButtonKind::Plain, "Remove Higher Items in Undo Stack "},
    kSeparator,
    ToolbarButton{kCmdCut, "Cut", "xcut", ButtonKind::Plain, "Copy Selected Items, Then Remove From Layout"},
    ToolbarButton{kCmdCopy, "Copy", "xduplicate", ButtonKind::Plain, "Copy Selected Items to Internal Clipboard"},
    ToolbarButton{kCmdPaste, "Paste", "xpaste", ButtonKind::Plain, "Paste Items from Internal Clipboard"},
    ToolbarButton{kCmdDeleteSelected, "Delete", "xdelete", ButtonKind::Plain, "Delete Selected Drawing Items"},
    kSeparator,
    ToolbarButton{kCmdZoom, "Zoom", "xzoom", ButtonKind::DropDown, "Cycle Through Zoom Values"},
    ToolbarButton{kCmdDuplicate, "Duplicate", "xduplicate", ButtonKind::Plain, "Create Duplicate of Selected Items"},
    kSeparator,
    ToolbarButton{kCmdRemove, "Remove", "xundo", ButtonKind::Plain, "Remove Last Added Item"},
    ToolbarButton{kCmdRestore, "Restore", "xredo", ButtonKind::Plain, "Restore Last Removed Item"},
    kSeparator,
    ToolbarButton{kCmdSelectMode, "Select", "xselect", ButtonKind::Group, "Select Items in Drawing"},
    ToolbarButton{kCmdBoxMode, "Box", "xbox", ButtonKind::Group, "Draw Box in Drawing"},
    ToolbarButton{kCmdCircleMode, "Circle", "xcircle", ButtonKind::Group, "Draw Circle/Ellipse in Drawing"},
    ToolbarButton{kCmdLineMode, "Line", "xline", ButtonKind::Group, "Draw Line in Drawing"},
    kSeparator,
    ToolbarButton{kCmdCaptureImage, "Capture", "xcapture", ButtonKind::Plain,
                  "Copy Visible Drawing Image to Clipboard"},
    ToolbarButton{kCmdPrint, "Print", "xxprint", ButtonKind::Plain, "Print Drawing"},
    ToolbarButton{kCmdView3D, "3D", "xcube", ButtonKind::Plain, "Display Layout in 3D Format"},
};

// The same kind of gap for menus; the searches through kSettingsMenu skip its command 0.
constexpr MenuEntry kMenuSeparator{};

// Switches and plain actions are mixed here. An entry can carry a check mark only if kToggles has
// a row for its command, so a new switch needs a row there as well; the colour, library and folder
// entries have none.
constexpr std::array kSettingsMenu{
    MenuEntry{kCmdAskConfirmation, "Ask Confirmation"},
    MenuEntry{kCmdSaveSession, "Save Session"},
    MenuEntry{kCmdLandscape, "Landscape Printing"},
    MenuEntry{kCmdGridLines, "Grid Lines"},
    MenuEntry{kCmdSnapToGrid, "Snap To Grid"},
    MenuEntry{kCmdSnapHalf, "Snap Half Grid"},
    MenuEntry{kCmdRounded, "Rounded Boxes"},
    MenuEntry{kCmdAutoSelectMode, "Auto Select Mode After Draw"},
    kMenuSeparator,
    MenuEntry{kCmdShowRulerMenu, "Show Ruler"},
    MenuEntry{kCmdMinRuler, "Minimal Ruler"},
    kMenuSeparator,
    MenuEntry{kCmdBackgroundColor, "Background Color"},
    MenuEntry{kCmdForegroundColor, "ForeGround Color"},
    MenuEntry{kCmdRulerColor, "Ruler Color"},
    MenuEntry{kCmdGridColor, "Grid Color"},
    MenuEntry{kCmdDefaultColors, "Set Colors to Default"},
    kMenuSeparator,
    MenuEntry{kCmdEditLibraryFile, "Edit Library File"},
    MenuEntry{kCmdReloadLibrary, "Re-Load Library File"},
    MenuEntry{kCmdOpenImageFolder, "Open Library Image Folder"},
    MenuEntry{kCmdOpenLayoutFolder, "Open Layout Folder"},
};

// The labels are only text. The scale behind each one comes from kZoomScales by command number, so
// an entry added here needs a row there.
constexpr std::array kZoomMenu{
    MenuEntry{kCmdZoom20, "20%"},   MenuEntry{kCmdZoom50, "50%"},   MenuEntry{kCmdZoom100, "100%"},
    MenuEntry{kCmdZoom200, "200%"}, MenuEntry{kCmdZoom300, "300%"},
};

constexpr std::array kHelpMenu{
    MenuEntry{kCmdLocalHelp, "Local Help"},
    MenuEntry{kCmdOnlineUpdate, "Online Update"},
};

// Some entries have a number of their own for an action that the toolbar has too, such as
// kCmdDuplicateMenu beside kCmdDuplicate. kSameActions joins them, so the menu entry is still
// found to have the key Ctrl+D.
constexpr std::array kCanvasMenu{
    MenuEntry{kCmdEnterSelectMode, "Enter Select Mode"},
    kMenuSeparator,
    MenuEntry{kCmdDeleteSelectedMenu, "Delete Selected Items"},
    kMenuSeparator,
    MenuEntry{kCmdAlignToGrid, "Align Selected Items To Grid"},
    MenuEntry{kCmdLeftAlign, "Left Align Selected Items"},
    MenuEntry{kCmdTopAlign, "Top Align Selected Items"},
    kMenuSeparator,
    MenuEntry{kCmdSelectAll, "Select All"},
    MenuEntry{kCmdUnselectAll, "UnSelect All"},
    kMenuSeparator,
    MenuEntry{kCmdGroup, "Group Selected Items"},
    MenuEntry{kCmdUngroup, "UnGroup Selected Items"},
    kMenuSeparator,
    MenuEntry{kCmdDuplicateMenu, "Duplicate Selected Items"},
    MenuEntry{kCmdSaveSelectedAs, "Save Selected Items As"},
    kMenuSeparator,
    MenuEntry{kCmdReplaceDescriptions, "Replace Descriptions of Selected Items"},
    MenuEntry{kCmdSetFillColor, "Set BG Color of Selected Items"},
    MenuEntry{kCmdSerialize, "Serialize Selected Items"},
    MenuEntry{kCmdResetAngle, "Reset Angle of Selected Items"},
    kMenuSeparator,
    MenuEntry{kCmdBringToFront, "Bring Selected Item To Front"},
    MenuEntry{kCmdSendToBack, "Send Selected Item to Back"},
    kMenuSeparator,
    MenuEntry{kCmdItemProperties, "Show Item Properties"},
};

// Select All, UnSelect All and the deletion of checked items use the same numbers as in
// kCanvasMenu. Deleting the highlighted item is a command of its own, because the highlighted row
// and the checked items are different things.
constexpr std::array kContentListMenu{
    MenuEntry{kCmdSelectAll, "Select All"},
    MenuEntry{kCmdUnselectAll, "UnSelect All"},
    kMenuSeparator,
    MenuEntry{kCmdDeleteHighlighted, "Delete Highlighted Item"},
    MenuEntry{kCmdDeleteSelectedMenu, "Delete Selected (Checked) Items"},
    kMenuSeparator,
    MenuEntry{kCmdCopyList, "Copy List"},
    MenuEntry{kCmdPrintList, "Print List"},
    kMenuSeparator,
    MenuEntry{kCmdDisplaySummary, "Display Summary"},
    MenuEntry{kCmdCopySummary, "Copy Summary"},
    MenuEntry{kCmdPrintSummary, "Print Summary"},
    kMenuSeparator,
    MenuEntry{kCmdShowListedItem, "Show Selected Item Properties"},
};

// Ctrl+Z is listed with its default meaning, kCmdRemove. AcceleratorCommand can turn it into undo,
// so a pressed key should be resolved through that function and not read from Command directly.
constexpr std::array kAccelerators{
    Accelerator{"F1", kCmdHelp},
    Accelerator{"F10", kCmdTrace},
    Accelerator{"Ctrl+A", kCmdSelectAll},
    Accelerator{"Ctrl+B", kCmdSendToBack},
    Accelerator{"Ctrl+C", kCmdCopy},
    Accelerator{"Ctrl+D", kCmdDuplicate},
    Accelerator{"Ctrl+E", kCmdClear},
    Accelerator{"Ctrl+F", kCmdBringToFront},
    Accelerator{"Ctrl+G", kCmdAlignToGrid},
    Accelerator{"Ctrl+H", kCmdNewZValues},
    Accelerator{"Ctrl+I", kCmdCaptureNext},
    Accelerator{"Ctrl+L", kCmdListItems},
    Accelerator{"Ctrl+N", kCmdSerialize},
    Accelerator{"Ctrl+P", kCmdPrint},
    Accelerator{"Ctrl+R", kCmdTextOrientation},
    Accelerator{"Ctrl+S", kCmdSave},
    Accelerator{"Ctrl+T", kCmdTextLocation},
    Accelerator{"Ctrl+V", kCmdPaste},
    Accelerator{"Ctrl+W", kCmdRotate},
    Accelerator{"Ctrl+X", kCmdCut},
    Accelerator{"Ctrl+Z", kCmdRemove},
    Accelerator{"Del", kCmdDeleteSelected},
};

// No key here is also in kAccelerators, so a key has one row across both tables. A command may
// have several keys, as kCmdRedo does.
constexpr std::array kAddedAccelerators{
    Accelerator{"Ctrl+K", kCmdSearchLibrary},   Accelerator{"Ctrl+Q", kCmdExit},
    Accelerator{"Alt+Backspace", kCmdUndo},     Accelerator{"Ctrl+Y", kCmdRedo},
    Accelerator{"Ctrl+Shift+Z", kCmdRedo},      Accelerator{"Ctrl+Shift+P", kCmdPrintPreview},
    Accelerator{"Ctrl+Shift+E", kCmdExportPdf}, Accelerator{"Ctrl+Shift+G", kCmdExportSvg},
    Accelerator{"M", kCmdMeasureMode},
};

// Keys the canvas takes while it has the keyboard focus (elsewhere Tab moves the focus on).
constexpr std::array kCanvasKeys{
    Accelerator{"Tab", kCmdSelectNextItem},     Accelerator{"Shift+Tab", kCmdSelectPreviousItem},
    Accelerator{"Left", kCmdMoveSelectionLeft}, Accelerator{"Right", kCmdMoveSelectionRight},
    Accelerator{"Up", kCmdMoveSelectionUp},     Accelerator{"Down", kCmdMoveSelectionDown},
};

// UnitsOfCommand searches this table and gives 0 for feet and 1 for metres, the values kept in the
// Units setting.
constexpr std::array kUnitsMenu{
    MenuEntry{kCmdUnitsFeet, "Feet and Inches"},
    MenuEntry{kCmdUnitsMetric, "Metres and Centimetres"},
};

// The menu bar. Texts of the canvas and content-list menus are kept where an entry is theirs; "..."
// marks an entry that opens a dialog before it acts.
constexpr MenuBarEntry kBarSeparator{};

// The scales of PrintScale, in its order (the labels of PrintScales()).
constexpr std::array kPrintScaleMenu{
    MenuEntry{kCmdPrintScale + 0, "Fit to Page"}, MenuEntry{kCmdPrintScale + 1, "1:20"},
    MenuEntry{kCmdPrintScale + 2, "1:25"},        MenuEntry{kCmdPrintScale + 3, "1:50"},
    MenuEntry{kCmdPrintScale + 4, "1:100"},       MenuEntry{kCmdPrintScale + 5, "1/4\" = 1'"},
    MenuEntry{kCmdPrintScale + 6, "1/8\" = 1'"},
};

// An entry with command 0 opens a submenu instead of acting. Its content is either a fixed table,
// as for Print Scale, or a list named by ListedMenu, in which case the table is left empty.
constexpr std::array kFileMenu{
    MenuBarEntry{kCmdNew, "New"},
    MenuBarEntry{kCmdOpen, "Open..."},
    MenuBarEntry{0, "Open Layout", {}, ListedMenu::OpenLayouts},
    MenuBarEntry{kCmdSave, "Save"},
    MenuBarEntry{kCmdSaveAs, "Save As..."},
    MenuBarEntry{kCmdSaveSelectedAs, "Save Selected Items As..."},
    kBarSeparator,
    MenuBarEntry{kCmdImport, "Import..."},
    MenuBarEntry{0, "Import Layout", {}, ListedMenu::ImportLayouts},
    kBarSeparator,
    MenuBarEntry{kCmdPrint, "Print..."},
    MenuBarEntry{kCmdPrintPreview, "Print Preview..."},
    MenuBarEntry{0, "Print Scale", kPrintScaleMenu},
    MenuBarEntry{kCmdExportPdf, "Export as PDF..."},
    MenuBarEntry{kCmdExportSvg, "Export as SVG..."},
    MenuBarEntry{kCmdCaptureImage, "Copy Visible Drawing Image"},
    MenuBarEntry{kCmdView3D, "Display Layout in 3D"},
    kBarSeparator,
    MenuBarEntry{kCmdExit, "Exit"},
};

// Undo and Redo are commands apart from Remove and Restore, which deal with the last added item.
// The switch at the end is not part of kSettingsMenu, so IsCheckCommand and IsMenuBarEntryChecked
// each name it separately.
constexpr std::array kEditMenu{
    // The window shows the next step's name: "Undo Move", "Redo Properties" (HistoryCommandText).
    MenuBarEntry{kCmdUndo, "Undo"},
    MenuBarEntry{kCmdRedo, "Redo"},
    MenuBarEntry{0, "History", {}, ListedMenu::History},
    kBarSeparator,
    MenuBarEntry{kCmdCut, "Cut"},
    MenuBarEntry{kCmdCopy, "Copy"},
    MenuBarEntry{kCmdPaste, "Paste"},
    MenuBarEntry{kCmdDeleteSelected, "Delete Selected Items"},
    MenuBarEntry{kCmdDuplicate, "Duplicate Selected Items"},
    kBarSeparator,
    MenuBarEntry{kCmdRemove, "Remove Last Added Item"},
    MenuBarEntry{kCmdRestore, "Restore Last Removed Item"},
    MenuBarEntry{kCmdTruncate, "Remove Higher Items in Undo Stack"},
    MenuBarEntry{kCmdClear, "Clear Drawing"},
    kBarSeparator,
    MenuBarEntry{kCmdSelectAll, "Select All"},
    MenuBarEntry{kCmdUnselectAll, "UnSelect All"},
    MenuBarEntry{kCmdSelectNextItem, "Select Next Item"},
    MenuBarEntry{kCmdSelectPreviousItem, "Select Previous Item"},
    kBarSeparator,
    MenuBarEntry{kCmdItemProperties, "Show Item Properties"},
    MenuBarEntry{kCmdShowListedItem, "Show Selected Item Properties"},
    MenuBarEntry{kCmdDeleteHighlighted, "Delete Highlighted Item"},
    kBarSeparator,
    MenuBarEntry{kCmdReplaceDescriptions, "Replace Descriptions of Selected Items..."},
    MenuBarEntry{kCmdSetFillColor, "Set BG Color of Selected Items..."},
    MenuBarEntry{kCmdSerialize, "Serialize Selected Items"},
    MenuBarEntry{kCmdNewZValues, "New Heights (Z Values)..."},
    kBarSeparator,
    MenuBarEntry{kCmdStandardUndo, "Ctrl+Z Undoes Any Change"},
};

// The switches use the toolbar's numbers, so IsButtonPressed supplies their check marks. The two
// zoom entries differ: the first is a command, while the second has command 0 and only opens
// kZoomMenu.
constexpr std::array kViewMenu{
    MenuBarEntry{kCmdShowLibrary, "Library"},
    MenuBarEntry{kCmdShowContent, "Layout Content"},
    kBarSeparator,
    MenuBarEntry{kCmdShowRuler, "Ruler"},
    MenuBarEntry{kCmdShowGrid, "Grid"},
    MenuBarEntry{kCmdShowDesc, "Descriptions"},
    MenuBarEntry{kCmdShowImages, "Images"},
    kBarSeparator,
    MenuBarEntry{kCmdZoom, "Cycle Zoom"},
    MenuBarEntry{0, "Zoom", kZoomMenu},
    MenuBarEntry{0, "Units", kUnitsMenu},
};

// The mode entries share their numbers with the toolbar's Group buttons, so menu and toolbar show
// the same mode.
constexpr std::array kDrawMenu{
    MenuBarEntry{kCmdSelectMode, "Select"},
    MenuBarEntry{kCmdBoxMode, "Box"},
    MenuBarEntry{kCmdCircleMode, "Circle"},
    MenuBarEntry{kCmdLineMode, "Line"},
    kBarSeparator,
    MenuBarEntry{kCmdSnap, "Snap to Grid"},
    MenuBarEntry{kCmdCaptureNext, "Capture Next Selection Rectangle"},
};

// The entries that move the selection have their keys in kCanvasKeys, which AcceleratorKeys does
// not search.
constexpr std::array kArrangeMenu{
    MenuBarEntry{kCmdAlignToGrid, "Align Selected Items To Grid"},
    MenuBarEntry{kCmdLeftAlign, "Left Align Selected Items"},
    MenuBarEntry{kCmdTopAlign, "Top Align Selected Items"},
    kBarSeparator,
    MenuBarEntry{kCmdGroup, "Group Selected Items"},
    MenuBarEntry{kCmdUngroup, "UnGroup Selected Items"},
    kBarSeparator,
    MenuBarEntry{kCmdBringToFront, "Bring Selected Item To Front"},
    MenuBarEntry{kCmdSendToBack, "Send Selected Item to Back"},
    kBarSeparator,
    MenuBarEntry{kCmdRotate, "Rotate Selected Items"},
    MenuBarEntry{kCmdResetAngle, "Reset Angle of Selected Items"},
    MenuBarEntry{kCmdTextLocation, "Toggle Text Location"},
    MenuBarEntry{kCmdTextOrientation, "Toggle Text Orientation"},
    kBarSeparator,
    MenuBarEntry{kCmdMoveSelectionLeft, "Move Selection Left"},
    MenuBarEntry{kCmdMoveSelectionRight, "Move Selection Right"},
    MenuBarEntry{kCmdMoveSelectionUp, "Move Selection Up"},
    MenuBarEntry{kCmdMoveSelectionDown, "Move Selection Down"},
};

// Settings shows the very table that SettingsMenu hands out, so an entry added there appears in
// both places. Measure has no toolbar button; its check mark comes from a test of its own in
// IsMenuBarEntryChecked.
constexpr std::array kToolsMenu{
    MenuBarEntry{0, "Settings", kSettingsMenu},
    kBarSeparator,
    MenuBarEntry{kCmdSearchLibrary, "Search Library"},
    MenuBarEntry{kCmdListItems, "List All Items"},
    kBarSeparator,
    MenuBarEntry{kCmdCopyList, "Copy List"},
    MenuBarEntry{kCmdPrintList, "Print List..."},
    MenuBarEntry{kCmdDisplaySummary, "Display Summary"},
    MenuBarEntry{kCmdCopySummary, "Copy Summary"},
    MenuBarEntry{kCmdPrintSummary, "Print Summary..."},
    MenuBarEntry{kCmdSummaryWithArea, "Display Summary with Floor Area"},
    kBarSeparator,
    MenuBarEntry{kCmdMeasureMode, "Measure"},
    kBarSeparator,
    MenuBarEntry{kCmdTrace, "Routine Trace"},
};

// Adds the Help button's own command to the two entries of kHelpMenu, since a menu bar title
// cannot act as a button.
constexpr std::array kHelpBarMenu{
    MenuBarEntry{kCmdHelp, "Online Help"},
    MenuBarEntry{kCmdLocalHelp, "Local Help"},
    MenuBarEntry{kCmdOnlineUpdate, "Online Update"},
};

// The & marks the letter that opens a menu from the keyboard. The letters F, E, V, D, A, T and H
// are all different, and a new menu needs one that is still free.
constexpr std::array kMenuBar{
    MenuBarMenu{"&File", kFileMenu},    MenuBarMenu{"&Edit", kEditMenu},       MenuBarMenu{"&View", kViewMenu},
    MenuBarMenu{"&Draw", kDrawMenu},    MenuBarMenu{"&Arrange", kArrangeMenu}, MenuBarMenu{"&Tools", kToolsMenu},
    MenuBarMenu{"&Help", kHelpBarMenu},
};

// Pairs of numbers that carry out one action.
constexpr std::array<std::pair<int32_t, int32_t>, 6> kSameActions{{
    {kCmdShowRuler, kCmdShowRulerMenu},
    {kCmdSnap, kCmdSnapToGrid},
    {kCmdSelectMode, kCmdEnterSelectMode},
    {kCmdDeleteSelected, kCmdDeleteSelectedMenu},
    {kCmdDuplicate, kCmdDuplicateMenu},
    {kCmdSettings, kCmdGridLines},
}};

// Holds the icon name of each toolbar button once, even where two buttons share it, as Copy and
// Duplicate do. The size is written out: a name too many does not compile, but a name too few
// leaves a null pointer at the end.
constexpr std::array<const char*, 32> kIconNames{
    "xopen",   "xsave",      "xempty",   "xselect",   "xzoom",  "xbox",     "xcircle", "xline",
    "xobject", "xduplicate", "xxprint",  "xsettings", "xhelp",  "xdelete",  "xfont",   "xtext",
    "xgrid",   "xsnap",      "xundo",    "xredo",     "xruler", "xcontent", "xtitle",  "xtruncate",
    "xmove",   "xcube",      "xcapture", "ximport",   "xnew",   "xlibrary", "xcut",    "xpaste",
};

// Ties a command to the setting it flips, so that one search replaces a case for each command.
struct ToggleEntry {
  int32_t Command;
  // A pointer to a member names a field without an object; it is read or changed as
  // settings.*Setting.
  int32_t EditorSettings::*Setting;
};

// Commands that flip one setting; 551/572, 552/569 and 558/564 share theirs.
constexpr std::array kToggles{
    ToggleEntry{kCmdShowContent, &EditorSettings::ShowListView},
    ToggleEntry{kCmdShowLibrary, &EditorSettings::ShowLibrary},
    ToggleEntry{kCmdShowDesc, &EditorSettings::ShowDesc},
    ToggleEntry{kCmdShowGrid, &EditorSettings::ShowGrid},
    ToggleEntry{kCmdShowRuler, &EditorSettings::ShowRuler},
    ToggleEntry{kCmdShowRulerMenu, &EditorSettings::ShowRuler},
    ToggleEntry{kCmdSnap, &EditorSettings::SnapToGrid},
    ToggleEntry{kCmdSnapToGrid, &EditorSettings::SnapToGrid},
    ToggleEntry{kCmdShowImages, &EditorSettings::ShowImages},
    ToggleEntry{kCmdSettings, &EditorSettings::GridLines},
    ToggleEntry{kCmdGridLines, &EditorSettings::GridLines},
    ToggleEntry{kCmdAskConfirmation, &EditorSettings::AskConfirmation},
    ToggleEntry{kCmdLandscape, &EditorSettings::Landscape},
    ToggleEntry{kCmdSaveSession, &EditorSettings::AutoSave},
    ToggleEntry{kCmdAutoSelectMode, &EditorSettings::AutoSelectMode},
    ToggleEntry{kCmdSnapHalf, &EditorSettings::SnapHalf},
    ToggleEntry{kCmdRounded, &EditorSettings::Rounded},
    ToggleEntry{kCmdMinRuler, &EditorSettings::MinRuler},
    ToggleEntry{kCmdStandardUndo, &EditorSettings::StandardUndo},
};

// The second number is compared with the SF setting. It is 20 at 100 % and grows in step with the
// percentage: 50 % gives 10 and 300 % gives 60. It must not be 0, which ZoomScaleOfCommand returns
// for a command that is no zoom value.
constexpr std::array<std::pair<int32_t, int32_t>, 5> kZoomScales{{
    {kCmdZoom20, 4},
    {kCmdZoom50, 10},
    {kCmdZoom100, 20},
    {kCmdZoom200, 40},
    {kCmdZoom300, 60},
}};

}  // namespace

// This and the functions below return views of constant tables that last as long as the program,
// so callers may keep them and nothing is copied.
std::span<const ToolbarButton> FirstToolbarRow() { return kFirstRow; }
std::span<const ToolbarButton> SecondToolbarRow() { return kSecondRow; }
std::span<const MenuEntry> SettingsMenu() { return kSettingsMenu; }
std::span<const MenuEntry> ZoomMenu() { return kZoomMenu; }
std::span<const MenuEntry> PrintScaleMenu() { return kPrintScaleMenu; }
std::span<const MenuEntry> HelpMenu() { return kHelpMenu; }
std::span<const MenuEntry> CanvasMenu() { return kCanvasMenu; }
std::span<const MenuEntry> ContentListMenu() { return kContentListMenu; }
std::span<const Accelerator> AcceleratorTable() { return kAccelerators; }
std::span<const Accelerator> AddedAccelerators() { return kAddedAccelerators; }
std::span<const Accelerator> CanvasKeys() { return kCanvasKeys; }

// Gives the command a key carries out under the present settings. With StandardUndo on, Ctrl+Z
// becomes kCmdUndo; otherwise the table's command stands.
int32_t AcceleratorCommand(const EditorSettings& settings, const Accelerator& key) {
  // Both the command and the key are tested, so another key bound to kCmdRemove would go on
  // removing the last added item.
  if (key.Command == kCmdRemove && settings.StandardUndo != 0 && std::string_view(key.Key) == "Ctrl+Z") return kCmdUndo;
  return key.Command;
}
std::span<const MenuBarMenu> MenuBar() { return kMenuBar; }
std::span<const char* const> ToolbarIconNames() { return kIconNames; }

// Searches the toolbar rows only, so a command found just in a menu gives an empty text.
std::string ToolTipText(int32_t command) {
  // Without this, 0 would match the first separator in a row.
  if (command == 0) return {};
  for (auto row : {FirstToolbarRow(), SecondToolbarRow()})
    for (const ToolbarButton& b : row)
      if (b.Command == command) return b.ToolTip;
  return {};
}

// Returns which field to flip, not its value, and null for a command that is no switch, so test
// the result before using it. kCmdSettings gives GridLines: the Settings button has a drop-down
// menu, yet its own command has a switch behind it.
int32_t EditorSettings::*ToggledSetting(int32_t command) {
  for (const ToggleEntry& t : kToggles)
    if (t.Command == command) return t.Setting;
  return nullptr;
}

// Reads the pressed state straight from the settings, where any value other than 0 counts as on.
bool IsButtonPressed(const EditorSettings& settings, int32_t command) {
  switch (command) {
    case kCmdShowLibrary: return settings.ShowLibrary != 0;
    case kCmdShowContent: return settings.ShowListView != 0;
    case kCmdShowRuler: return settings.ShowRuler != 0;
    case kCmdShowGrid: return settings.ShowGrid != 0;
    case kCmdSnap: return settings.SnapToGrid != 0;
    case kCmdShowDesc: return settings.ShowDesc != 0;
    case kCmdShowImages: return settings.ShowImages != 0;
    // Modes 0 and 1 both count as selecting, so the Select button stays pressed in either.
    case kCmdSelectMode: return settings.DrawMode == 0 || settings.DrawMode == 1;
    case kCmdBoxMode: return settings.DrawMode == 2;
    case kCmdCircleMode: return settings.DrawMode == 3;
    case kCmdLineMode: return settings.DrawMode == 4;
    // Plain and drop-down buttons end here, as do commands that have no button.
    default: return false;
  }
}

// The answer for other commands is -1 because 0 is a real unit, so callers must test for >= 0 and
// not for nonzero.
int32_t UnitsOfCommand(int32_t command) {
  for (const MenuEntry& e : kUnitsMenu)
    if (e.Command == command) return command == kCmdUnitsMetric ? 1 : 0;
  return -1;
}

// Tries the groups where one value out of several is chosen, then the switches of kSettingsMenu. A
// command belongs to one group at most, so the first match settles the answer.
bool IsMenuEntryChecked(const EditorSettings& settings, int32_t command) {
  // No zoom scale is 0, so a nonzero result alone shows that this is a zoom command.
  if (const int32_t scale = ZoomScaleOfCommand(command)) return settings.SF == scale;
  // Here 0 is a real answer, Fit to Page, so the test is for >= 0.
  if (const int32_t scale = PrintScaleOfCommand(command); scale >= 0) return settings.PrintScale == scale;
  if (const int32_t units = UnitsOfCommand(command); units >= 0) return settings.Units == units;
  // Only commands listed in this menu count. kCmdShowRuler flips a setting too but is not listed,
  // so it gives false here and gets its mark from IsButtonPressed.
  for (const MenuEntry& e : kSettingsMenu)
    if (e.Command == command && e.Command != 0) {
      int32_t EditorSettings::*setting = ToggledSetting(command);
      // Entries that act instead of switching, such as the colours, have no setting and are never
      // checked.
      return setting != nullptr && settings.*setting != 0;
    }
  return false;
}

// The position in the table is the answer, so the entries must keep the order of PrintScale. The
// entry 1:50 is the fourth and gives 3; other commands give -1.
int32_t PrintScaleOfCommand(int32_t command) {
  for (std::size_t i = 0; i < kPrintScaleMenu.size(); ++i)
    if (kPrintScaleMenu[i].Command == command) return static_cast<int32_t>(i);
  return -1;
}

// Returns 0 for a command that is no zoom value.
int32_t ZoomScaleOfCommand(int32_t command) {
  for (auto [cmd, scale] : kZoomScales)
    if (cmd == command) return scale;
  return 0;
}

// Tells whether two numbers carry out one action, in whichever order they are given. It looks one
// pair deep and does not follow chains, which is enough while each number stands in a single pair.
bool SameAction(int32_t a, int32_t b) {
  if (a == b) return true;
  for (auto [x, y] : kSameActions)
    if ((a == x && b == y) || (a == y && b == x)) return true;
  return false;
}

// Collects the keys to show beside a command, in table order: kCmdRedo gives Ctrl+Y, then
// Ctrl+Shift+Z. Going through SameAction lets kCmdDeleteSelectedMenu find Del, which is listed
// under kCmdDeleteSelected. The result is empty if there is no key.
std::vector<std::string> AcceleratorKeys(int32_t command) {
  std::vector<std::string> keys;
  if (command == 0) return keys;
  // The canvas keys are left out, so Tab and the arrow keys are not reported. The keys come as
  // listed, without the change that AcceleratorCommand makes for StandardUndo.
  for (auto table : {AcceleratorTable(), AddedAccelerators()})
    for (const Accelerator& a : table)
      if (SameAction(a.Command, command)) keys.emplace_back(a.Key);
  return keys;
}

// Tells whether a command can carry a check mark at all, whatever its present state;
// IsMenuBarEntryChecked gives the state. A new kind of switch has to be known to both.
bool IsCheckCommand(int32_t command) {
  for (auto row : {FirstToolbarRow(), SecondToolbarRow()})
    for (const ToolbarButton& b : row)
      if (b.Command == command && (b.Kind == ButtonKind::Check || b.Kind == ButtonKind::Group)) return true;
  // The tests differ because a missing zoom scale is 0, while a missing print scale or unit is -1.
  if (ZoomScaleOfCommand(command) != 0 || PrintScaleOfCommand(command) >= 0 || UnitsOfCommand(command) >= 0 ||
      command == kCmdMeasureMode)
    return true;
  // Being in kToggles is not enough. kCmdSettings has a row there, but it is a drop-down button
  // and not listed in this menu, so it gets no check mark.
  for (const MenuEntry& e : kSettingsMenu)
    if (e.Command == command && e.Command != 0 && ToggledSetting(command) != nullptr) return true;
  return command == kCmdStandardUndo;
}

// The two commands named first are covered by neither function below. For the others either answer
// will do: kCmdShowRuler is found by the first function and kCmdShowRulerMenu by the second, and
// both read ShowRuler.
bool IsMenuBarEntryChecked(const EditorSettings& settings, int32_t command) {
  if (command == kCmdStandardUndo) return settings.StandardUndo != 0;
  if (command == kCmdMeasureMode) return settings.DrawMode == kModeMeasure;
  return IsButtonPressed(settings, command) || IsMenuEntryChecked(settings, command);
}

}  // namespace editor
