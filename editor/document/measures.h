#pragma once
// Real measures of a layout, in feet and square feet: each item counts at its own ScaleFactor, so
// items drawn at different zoom levels are measured alike. The areas of the selection and of the
// whole layout, and the clearance around a selection being moved, found through a grid of the
// other items' rectangles built once at the press.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/document/layout_document.h"

namespace editor {

// An ordered rectangle in feet: x1 <= x2, y1 <= y2 (y downwards).
struct FeetRect {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const FeetRect&) const = default;
};

// The item's stored rectangle in feet (each coordinate over its ScaleFactor), ordered; for a line
// the rectangle its two points span. Nothing for an item without a positive ScaleFactor.
std::optional<FeetRect> ItemFeetRect(const LayoutItem& item);

// The floor an item covers, square feet: a box its width times depth (a turned box too: turning
// keeps the area), a circle the ellipse inscribed in its rectangle, a line or any other kind none.
double ItemArea(const LayoutItem& item);

// The summed areas of the selected live items, and of all live items.
double SelectedArea(const LayoutDocument& doc);
double TotalFloorArea(const LayoutDocument& doc);

// "Area: 120 sq ft" / "Area: 11.15 m²" for the selected live items; empty when none is selected.
std::string SelectionAreaText(const LayoutDocument& doc, int32_t units);

// The bounding rectangle of the selected live items in feet; nothing when none is selected.
std::optional<FeetRect> SelectionFeetRect(const LayoutDocument& doc);

// The rectangles of the items that stay put while the selection moves (the live items not selected),
// kept in a uniform grid of cells so that a look-up meets only the cells near the moving rectangle.
struct ClearanceIndex {
  std::vector<FeetRect> Rects;
  double OriginX = 0, OriginY = 0;  // the top-left corner of cell (0, 0)
  double Cell = 1;                  // the side of a cell, feet
  int32_t Columns = 0, Rows = 0;
  std::vector<uint32_t> CellStart;  // Columns x Rows + 1 offsets into CellItems, row by row
  std::vector<uint32_t> CellItems;  // indices into Rects
};

// The index of the live items that are not selected, for a drag that moves the selected ones.
ClearanceIndex BuildClearanceIndex(const LayoutDocument& doc);

// The free distance from the moving rectangle to the nearest item edge on each side, feet: on the
// left the nearest right edge of an item left of it whose vertical extent meets the rectangle's, and
// so on. A side without any such item has no value; 0 means touching. Overlap: some item's rectangle
// and the moving one share an area.
struct Clearance {
  bool Overlap = false;
  std::optional<double> Left, Right, Up, Down;
  bool operator==(const Clearance&) const = default;
};
Clearance MeasureClearance(const ClearanceIndex& index, const FeetRect& moving);

// The same measure by a look at every rectangle of the index: the plain twin the grid is checked
// against.
Clearance MeasureClearancePlain(const ClearanceIndex& index, const FeetRect& moving);

// The status-bar read-out: "Clearance: left 2' 10"  right 1' 4"  up 3' 0"  down 0' 7"", a side
// "touching" when the distance is 0 and "none" when no item lies on that side; "Clearance: overlap"
// when the moving rectangle overlaps an item.
std::string ClearanceText(const Clearance& clearance, int32_t units);

}  // namespace editor
