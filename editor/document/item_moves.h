#pragma once
// Moving item coordinates safely. Coordinates are 32-bit integers and a file may hold any of them, so
// every command that moves, copies or resizes items works out the new coordinates in 64 bits first
// and refuses the whole change when one would leave the 32-bit range: an item at the limits then
// stays as it was instead of wrapping around to the other side of the canvas.

#include <cstdint>
#include <optional>

#include "editor/document/layout_item.h"

namespace editor {

// v + d, or nothing when the sum lies outside the 32-bit range.
std::optional<int32_t> ShiftedCoordinate(int32_t v, int64_t d);

// item with both corners moved by (dx, dy) of its own units; nothing when a coordinate would leave
// the 32-bit range.
std::optional<LayoutItem> MovedItem(LayoutItem item, int64_t dx, int64_t dy);

// A distance d of the current canvas in the units of an item of scale s at the view scale sf:
// round(d x s / sf), halves to even, in 64 bits (saturating far beyond any coordinate).
int64_t ToItemUnits(double d, int32_t s, int32_t sf);

}  // namespace editor
