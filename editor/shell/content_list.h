#pragma once
// The content list as text: its rows (newest item first), the item summary of the status bar, and
// the list's copy and print.

#include <cstdint>
#include <string>
#include <vector>

#include "common/ui_port.h"
#include "editor/document/editor_settings.h"
#include "editor/document/layout_document.h"

namespace editor {

struct ListRow {
  int32_t Item = 0;       // the item's slot
  std::string Desc;       // UTF-8
  std::string FeetText;   // "Size (Ft)"
  std::string InchText;   // "Size (In)"; empty for a line
  bool Checked = false;   // the item's Selected flag
};

// The feet and inch texts of a rectangle at the current PPC and FPC.
struct FeetText {
  std::string Feet;
  std::string Inches;
};
FeetText ListSizeText(const LayoutItem& item, const EditorSettings& settings);

// One row per live box, circle or line, top row first: item ItemCount comes first.
std::vector<ListRow> ListRows(const LayoutDocument& doc, const EditorSettings& settings);

// The status-bar summary of an item: Desc + ":   " + feet text + "     (" + inch text + ")".
std::string ListItemSummary(const LayoutItem& item, const EditorSettings& settings);

// CopyList's text: for each row CR LF, the description padded with blanks to 40 characters, and the
// feet text. Empty for an empty list.
std::string CopyListText(const std::vector<ListRow>& rows);

// PrintList: through the print dialog (landscape when settings.Landscape), each row's description,
// its feet text at character column D + 5 (D the longest description; a description that reaches past
// it moves the feet text to a new line), 50 rows a page. Nothing happens when no printer is chosen.
void PrintList(const std::vector<ListRow>& rows, const EditorSettings& settings, common::UiPort& port);

}  // namespace editor
