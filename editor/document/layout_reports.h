#pragma once
// The plain-text reports of a layout: the listing of every item's fields (all items into a file opened
// in the desktop's text viewer, or one item in a message box) and the content summary, which counts the
// rows of equal description and size. Lines end in CR LF.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "editor/document/content_list.h"
#include "editor/document/editor_port.h"
#include "editor/document/editor_settings.h"
#include "editor/document/layout_document.h"

namespace editor {

// Working file of the full listing, relative to the current directory (the program folder).
inline constexpr const char* kItemListFile = "tempfiles/itemlist.txt";

// The listing of one item: one CR LF-led line per field, label, TABs, value; UTF-8. With metric units
// (kUnitsMetric) three lines follow: "Size (m):", "Height (m):" and "Elevation (m):", the item's real
// measures at its own ScaleFactor.
std::string ItemListing(const LayoutItem& item, int32_t units = 0);

// "Number Items:  " + N(ItemCount) + "/" + U + CR LF, then for each live item from the top down a
// separator line and its listing; UTF-8.
std::string FullListing(const LayoutDocument& doc, int32_t units = 0);

// The bytes of the item-list file: the full listing and a CR LF in Windows-1252, with descriptions,
// picture names and group keys as their records hold them (as the layout and scene files do).
std::string ItemListFileBytes(const LayoutDocument& doc, int32_t units = 0);

// List all items, the file: writes ItemListFileBytes to the item-list file (relative to the current
// directory, the program folder). Fails with a reason naming the file when it cannot be written.
common::Status WriteItemList(const LayoutDocument& doc, int32_t units = 0);

// The content summary of the rows: "Total Items: " + N(rows) + CR LF, then one line per distinct
// description-and-size key, in ascending byte order: CR LF + key + "  " + N(count).
std::string ContentSummaryText(const std::vector<ContentRow>& rows);

// The summary with the floor area: ContentSummaryText, then CR LF + "Total Floor Area: " + the summed
// areas of the live boxes and circles in the setting Units ("120 sq ft", "11.15 m²").
std::string ContentSummaryWithAreaText(const std::vector<ContentRow>& rows, const LayoutDocument& doc, int32_t units);

// The summary printed, 50 lines a page, on a printer the user chooses (nothing happens when none is
// chosen), in the orientation of the setting Landscape.
void PrintContentSummary(const std::vector<ContentRow>& rows, const EditorSettings& settings, EditorPort& port);

}  // namespace editor
