/*
 * Builds the editor's help in two forms: a web address on a given host, and a plain text assembled
 * from a fixed table of lines. OpenOnlineHelp hands both to the port in one call, so the text is
 * composed before it is known whether the page opens. OfflineHelpText puts a line naming the
 * address in front of the text from LocalHelpText. No state is kept between calls; the language is
 * looked up afresh through the port each time.
 */
#include "editor/features/local_help.h"

#include <array>

#include "common/ui_text.h"

namespace editor {
namespace {

// The count must follow the table: one entry too many fails to compile, while one too few leaves
// an empty string at the end and so an extra blank line. The version line is added in front later,
// so entry n here becomes line n + 1 of the finished text, 53 entries giving 54 lines.
constexpr std::array<std::string_view, 53> kHelpLines = {
    "",
    common::UiText::tr("Add items to layout in several ways:"),
    common::UiText::tr(" - draw with mouse (box/circle/line)"),
    common::UiText::tr(" - import exiting layout (use toolbar Import button)"),
    common::UiText::tr(" - import from Library (double-click on Library item image)"),
    common::UiText::tr(" - duplicate existing item"),
    common::UiText::tr(" - paste previously copied items"),
    common::UiText::tr(" - restore previously removed items"),
    "",
    common::UiText::tr("Drawn items may be edited"),
    common::UiText::tr("Library items are images, which may be resized, but not edited"),
    common::UiText::tr("Import inserts saved layouts, which may contain Drawn or Library items"),
    "",
    common::UiText::tr("By default Roomvale reopens where the last session left off"),
    "",
    common::UiText::tr("Edit item properties in several ways:"),
    common::UiText::tr(" - Property dialog (double-click on item in layout or content list)"),
    common::UiText::tr(" - Context menu options (right-mouse over item in layout)"),
    common::UiText::tr(" - Accelerator keys"),
    "",
    common::UiText::tr("Actions are usually taken on all selected items"),
    common::UiText::tr(" - Move/Group"),
    common::UiText::tr(" - Cut/Copy/Delete"),
    common::UiText::tr(" - Duplicate/Resize/SendtoFron/SendToBack"),
    "",
    common::UiText::tr("Display of item Text/Image controlled at two levels"),
    common::UiText::tr(" - Item by item settings to allow text/image to be shown"),
    common::UiText::tr(" - Global setting to show/hide item text/image"),
    "",
    common::UiText::tr("Remove deletes last added item"),
    common::UiText::tr("Restore adds last removed added item"),
    "",
    common::UiText::tr("Accelerator Key Combinations:"),
    common::UiText::tr(" - F1 - Help"),
    common::UiText::tr(" - Ctrl-A - Select all items"),
    common::UiText::tr(" - Ctrl-C - Copy Selected Items"),
    common::UiText::tr(" - Ctrl-D - Duplicate selected items"),
    common::UiText::tr(" - Ctrl-E - Clear (remove) all items"),
    common::UiText::tr(" - Ctrl-F - Send selected items to front"),
    common::UiText::tr(" - Ctrl-G - Align selected items to grid"),
    common::UiText::tr(" - Ctrl-H - Opens InputBox for entering Z-value (height) of a layout item"),
    common::UiText::tr(" - Ctrl-I - Capture next selection as *.BMP file in the tempFile subfolder"),
    common::UiText::tr(" - Ctrl-L - List all items (in temp file, opened with Notepad)"),
    common::UiText::tr(" - Ctrl-N - Sequentially number selected items"),
    common::UiText::tr(" - Ctrl-P - Print layout image"),
    common::UiText::tr(" - Ctrl-R - Toggle text orientation between vertical and horizontal"),
    common::UiText::tr(" - Ctrl-S - Save layout as current filename with no user confirmation"),
    common::UiText::tr(" - Ctrl-T - Toggle location of text within item boundary"),
    common::UiText::tr(" - Ctrl-V - Paste Items"),
    common::UiText::tr(" - Ctrl-W - Rotate rectangle and line shapes"),
    common::UiText::tr(" - Ctrl-X - Cut selected items"),
    common::UiText::tr(" - Ctrl-Z - Remove"),
    common::UiText::tr(" - Del    - Delete selected items"),
};

}  // namespace

std::string LocalHelpText(common::UiPort* language) {
  std::string text = "Roomvale  v" + std::string(kEditorVersion) + "\r\n";
  for (std::string_view line : kHelpLines) {
    // Each line is looked up separately, with its table text as the key, so changing a word here
    // also changes the key. Blank lines skip the lookup and stay blank whatever the port would
    // return for an empty key.
    text += language != nullptr && !line.empty() ? language->Translated(std::string(line)) : std::string(line);
    text += "\r\n";
  }
  return text;
}

std::string OnlineHelpAddress(std::string_view helpHost) {
  return "http://" + std::string(helpHost) + "/sw/roomvale.htm";
}

std::string OfflineHelpText(std::string_view helpHost, common::UiPort* language) {
  const char* lead = common::UiText::tr(
      "The help page %1 could not be opened: the desktop has no web browser for it. This is the editor's own "
      "help text.");
  // The lead is translated while it still holds %1 and filled in afterwards. The other order would
  // look up a text containing the address, which differs from host to host.
  return common::FillIn(language != nullptr ? language->Translated(lead) : std::string(lead),
                        {OnlineHelpAddress(helpHost)}) +
         "\r\n\r\n" + LocalHelpText(language);
}

void OpenOnlineHelp(common::UiPort& port, std::string_view helpHost) {
  // The port is passed on as the language too, so the fallback text comes out in the language of
  // the window that shows it.
  port.OpenOrShowText(OnlineHelpAddress(helpHost), common::UiText::tr("Online Help"), OfflineHelpText(helpHost, &port));
}

}  // namespace editor
