#include "editor/features/local_help.h"

#include <array>

namespace editor {
namespace {

constexpr std::array<std::string_view, 53> kHelpLines = {
    "",
    "Add items to layout in several ways:",
    " - draw with mouse (box/circle/line)",
    " - import exiting layout (use toolbar Import button)",
    " - import from Library (double-click on Library item image)",
    " - duplicate existing item",
    " - paste previously copied items",
    " - restore previously removed items",
    "",
    "Drawn items may be edited",
    "Library items are images, which may be resized, but not edited",
    "Import inserts saved layouts, which may contain Drawn or Library items",
    "",
    "By default Roomvale reopens where the last session left off",
    "",
    "Edit item properties in several ways:",
    " - Property dialog (double-click on item in layout or content list)",
    " - Context menu options (right-mouse over item in layout)",
    " - Accelerator keys",
    "",
    "Actions are usually taken on all selected items",
    " - Move/Group",
    " - Cut/Copy/Delete",
    " - Duplicate/Resize/SendtoFron/SendToBack",
    "",
    "Display of item Text/Image controlled at two levels",
    " - Item by item settings to allow text/image to be shown",
    " - Global setting to show/hide item text/image",
    "",
    "Remove deletes last added item",
    "Restore adds last removed added item",
    "",
    "Accelerator Key Combinations:",
    " - F1 - Help",
    " - Ctrl-A - Select all items",
    " - Ctrl-C - Copy Selected Items",
    " - Ctrl-D - Duplicate selected items",
    " - Ctrl-E - Clear (remove) all items",
    " - Ctrl-F - Send selected items to front",
    " - Ctrl-G - Align selected items to grid",
    " - Ctrl-H - Opens InputBox for entering Z-value (height) of a layout item",
    " - Ctrl-I - Capture next selection as *.BMP file in the tempFile subfolder",
    " - Ctrl-L - List all items (in temp file, opened with Notepad)",
    " - Ctrl-N - Sequentially number selected items",
    " - Ctrl-P - Print layout image",
    " - Ctrl-R - Toggle text orientation between vertical and horizontal",
    " - Ctrl-S - Save layout as current filename with no user confirmation",
    " - Ctrl-T - Toggle location of text within item boundary",
    " - Ctrl-V - Paste Items",
    " - Ctrl-W - Rotate rectangle and line shapes",
    " - Ctrl-X - Cut selected items",
    " - Ctrl-Z - Remove",
    " - Del    - Delete selected items",
};

}  // namespace

std::string LocalHelpText() {
  std::string text = "Roomvale  v" + std::string(kEditorVersion) + "\r\n";
  for (std::string_view line : kHelpLines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::string OnlineHelpAddress(std::string_view helpHost) {
  return "http://" + std::string(helpHost) + "/sw/roomvale.htm";
}

std::string OfflineHelpText(std::string_view helpHost) {
  return "The help page " + OnlineHelpAddress(helpHost) +
         " could not be opened: the desktop has no web browser for it. This is the editor's own help text.\r\n\r\n" +
         LocalHelpText();
}

void OpenOnlineHelp(common::UiPort& port, std::string_view helpHost) {
  port.OpenOrShowText(OnlineHelpAddress(helpHost), "Online Help", OfflineHelpText(helpHost));
}

}  // namespace editor
