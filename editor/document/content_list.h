#pragma once
// The rows of the content list, newest item first, and the list's plain copy and print. The Qt list
// shows these rows; the summary report counts them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "editor/document/editor_port.h"
#include "editor/document/editor_settings.h"
#include "editor/document/layout_document.h"

namespace editor {

struct ContentRow {
  int32_t Item = 0;         // the item the row shows
  std::string Description;  // "Description": Desc
  // "Size (Ft)": feet and inches of a box or circle, whole feet of a line; in metric units "Size (m)",
  // metres of either.
  std::string SizeFeet;
  // "Size (In)": inches of a box or circle, empty for a line; in metric units "Size (cm)".
  std::string SizeInches;
  bool Checked = false;  // the check box: the item's Selected flag
};

// The rows FillList shows: one per live box, circle or line, from item ItemCount down to 1. Sizes in
// feet and inches use the current PPC and FPC, not the item's ScaleFactor; metric sizes (the setting
// Units) are the items' real sizes at their own ScaleFactor. Items of other kinds get no row; each row
// carries its item's number, so the highlighted row always names the right item.
std::vector<ContentRow> ContentListRows(const LayoutDocument& doc, const EditorSettings& settings);

// The headings of the two size columns in the setting Units: "Size (Ft)" and "Size (In)", or
// "Size (m)" and "Size (cm)".
std::pair<const char*, const char*> SizeColumnHeadings(int32_t units);

// The item of the 0-based row, or 0 when there is no such row.
int32_t RowItem(const std::vector<ContentRow>& rows, int32_t row);

// Copy List: for each row CR LF + the description padded with blanks to 40 characters + the feet text.
std::string CopyListText(const std::vector<ContentRow>& rows);
void CopyList(const std::vector<ContentRow>& rows, EditorPort& port);

// Print List: the descriptions and feet texts in two columns, 50 rows a page, on a printer the user
// chooses (nothing happens when none is chosen); landscape when the setting Landscape is on.
void PrintList(const std::vector<ContentRow>& rows, const EditorSettings& settings, EditorPort& port);

// The number of characters of UTF-8 text (code points).
std::size_t CharacterCount(const std::string& utf8);

}  // namespace editor
