#include "editor/document/measures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "editor/document/unit_text.h"

namespace editor {
namespace {

// Coordinates are whole item units over a ScaleFactor: anything closer than this is the same edge.
constexpr double kSameEdge = 1e-6;
// At most this many grid cells a side, and an item that would cover more cells than kLargeItemCells
// is kept out of the grid and looked at in every query (a room box around everything, say).
constexpr int32_t kMaximumCellsPerSide = 512;
constexpr int64_t kLargeItemCells = 16;

double Lo(const FeetRect& r, int axis) { return axis == 0 ? r.x1 : r.y1; }
double Hi(const FeetRect& r, int axis) { return axis == 0 ? r.x2 : r.y2; }

int32_t CellOf(double v, double origin, double cell, int32_t count) {
  const double k = std::floor((v - origin) / cell);
  if (!(k >= 0)) return 0;
  return static_cast<int32_t>(std::min<double>(k, count - 1));
}

bool Shares(const FeetRect& a, const FeetRect& b) {
  return std::min(a.x2, b.x2) - std::max(a.x1, b.x1) > kSameEdge &&
         std::min(a.y2, b.y2) - std::max(a.y1, b.y1) > kSameEdge;
}

// The slot kept past the grid's cells holds the large items: CellStart has one more run for them.
std::size_t LargeRun(const ClearanceIndex& index) { return static_cast<std::size_t>(index.Columns) * index.Rows; }

template <typename Visit>
void VisitRun(const ClearanceIndex& index, std::size_t run, Visit&& visit) {
  for (uint32_t k = index.CellStart[run]; k < index.CellStart[run + 1]; ++k) visit(index.Rects[index.CellItems[k]]);
}

// The free distance on one side of the moving rectangle: along axis (0 x, 1 y) towards smaller
// (direction -1) or larger (+1) values. The walk goes out lane by lane (columns for x, rows for y)
// through the lanes that meet the rectangle's extent across, and stops once no item further out can
// be nearer than the best found.
std::optional<double> NearestOnSide(const ClearanceIndex& index, const FeetRect& m, int axis, int direction) {
  const int across = 1 - axis;
  std::optional<double> best;
  auto consider = [&](const FeetRect& r) {
    if (!(Lo(r, across) < Hi(m, across) - kSameEdge && Hi(r, across) > Lo(m, across) + kSameEdge)) return;
    const double gap = direction < 0 ? Lo(m, axis) - Hi(r, axis) : Lo(r, axis) - Hi(m, axis);
    if (gap < -kSameEdge) return;  // not on this side (it overlaps or lies beyond)
    const double d = std::max(0.0, gap);
    if (!best || d < *best) best = d;
  };
  VisitRun(index, LargeRun(index), consider);
  if (index.Columns == 0 || index.Rows == 0) return best;

  const int32_t lanes = axis == 0 ? index.Columns : index.Rows;
  const int32_t acrossLanes = axis == 0 ? index.Rows : index.Columns;
  const double origin = axis == 0 ? index.OriginX : index.OriginY;
  const double acrossOrigin = axis == 0 ? index.OriginY : index.OriginX;
  const int32_t a0 = CellOf(Lo(m, across), acrossOrigin, index.Cell, acrossLanes);
  const int32_t a1 = CellOf(Hi(m, across), acrossOrigin, index.Cell, acrossLanes);
  const double edge = direction < 0 ? Lo(m, axis) : Hi(m, axis);
  for (int32_t k = CellOf(edge, origin, index.Cell, lanes); k >= 0 && k < lanes; k += direction) {
    for (int32_t a = a0; a <= a1; ++a) {
      const int32_t column = axis == 0 ? k : a;
      const int32_t row = axis == 0 ? a : k;
      VisitRun(index, static_cast<std::size_t>(row) * index.Columns + column, consider);
    }
    // Items only in lanes further out end before this lane's start (or begin after its end).
    const double reach = direction < 0 ? edge - (origin + k * index.Cell) : origin + (k + 1) * index.Cell - edge;
    if (best && *best <= reach) break;
  }
  return best;
}

std::string SideText(const char* side, const std::optional<double>& feet, int32_t units) {
  std::string text = std::string(side) + " ";
  if (!feet) return text + "none";
  // The read-out rounds: anything under half an inch (or half a centimetre) is touching.
  const bool touching = units == kUnitsMetric ? WholeCentimetres(*feet) == 0 : WholeInches(*feet) == 0;
  return text + (touching ? "touching" : LengthText(*feet, units));
}

}  // namespace

std::optional<FeetRect> ItemFeetRect(const LayoutItem& item) {
  if (item.ScaleFactor <= 0) return std::nullopt;
  const double s = item.ScaleFactor;
  return FeetRect{std::min(item.X1, item.X2) / s, std::min(item.Y1, item.Y2) / s, std::max(item.X1, item.X2) / s,
                  std::max(item.Y1, item.Y2) / s};
}

double ItemArea(const LayoutItem& item) {
  if (item.Shape != kShapeBox && item.Shape != kShapeCircle) return 0;
  const std::optional<FeetRect> r = ItemFeetRect(item);
  if (!r) return 0;
  const double area = (r->x2 - r->x1) * (r->y2 - r->y1);
  return item.Shape == kShapeCircle ? area * std::numbers::pi / 4 : area;
}

double SelectedArea(const LayoutDocument& doc) {
  double area = 0;
  for (int32_t i = 1; i <= doc.ItemCount; ++i)
    if (doc.Items[i].Selected != 0) area += ItemArea(doc.Items[i]);
  return area;
}

double TotalFloorArea(const LayoutDocument& doc) {
  double area = 0;
  for (int32_t i = 1; i <= doc.ItemCount; ++i) area += ItemArea(doc.Items[i]);
  return area;
}

std::string SelectionAreaText(const LayoutDocument& doc, int32_t units) {
  bool any = false;
  for (int32_t i = 1; i <= doc.ItemCount && !any; ++i) any = doc.Items[i].Selected != 0;
  return any ? "Area: " + AreaText(SelectedArea(doc), units) : std::string();
}

std::optional<FeetRect> SelectionFeetRect(const LayoutDocument& doc) {
  std::optional<FeetRect> box;
  for (int32_t i = 1; i <= doc.ItemCount; ++i) {
    if (doc.Items[i].Selected == 0) continue;
    const std::optional<FeetRect> r = ItemFeetRect(doc.Items[i]);
    if (!r) continue;
    if (!box) {
      box = *r;
    } else {
      box = FeetRect{std::min(box->x1, r->x1), std::min(box->y1, r->y1), std::max(box->x2, r->x2),
                     std::max(box->y2, r->y2)};
    }
  }
  return box;
}

ClearanceIndex BuildClearanceIndex(const LayoutDocument& doc) {
  ClearanceIndex index;
  for (int32_t i = 1; i <= doc.ItemCount; ++i) {
    if (doc.Items[i].Selected != 0) continue;
    if (const std::optional<FeetRect> r = ItemFeetRect(doc.Items[i])) index.Rects.push_back(*r);
  }
  const std::size_t n = index.Rects.size();
  if (n == 0) {
    index.CellStart.assign(2, 0);
    return index;
  }
  FeetRect extent = index.Rects.front();
  for (const FeetRect& r : index.Rects) {
    extent = {std::min(extent.x1, r.x1), std::min(extent.y1, r.y1), std::max(extent.x2, r.x2),
              std::max(extent.y2, r.y2)};
  }
  const double width = std::max(extent.x2 - extent.x1, kSameEdge);
  const double height = std::max(extent.y2 - extent.y1, kSameEdge);
  // About one item a cell on average.
  index.Cell = std::max({std::sqrt(width * height / static_cast<double>(n)), width / kMaximumCellsPerSide,
                         height / kMaximumCellsPerSide});
  index.OriginX = extent.x1;
  index.OriginY = extent.y1;
  index.Columns = std::clamp<int32_t>(static_cast<int32_t>(std::ceil(width / index.Cell)), 1, kMaximumCellsPerSide);
  index.Rows = std::clamp<int32_t>(static_cast<int32_t>(std::ceil(height / index.Cell)), 1, kMaximumCellsPerSide);

  // Two passes: count the items of each cell, then place them; the last run is the large items.
  const std::size_t cells = LargeRun(index);
  std::vector<uint32_t> counts(cells + 1, 0);
  auto cover = [&](const FeetRect& r, auto&& each) {
    const int32_t c0 = CellOf(r.x1, index.OriginX, index.Cell, index.Columns);
    const int32_t c1 = CellOf(r.x2, index.OriginX, index.Cell, index.Columns);
    const int32_t r0 = CellOf(r.y1, index.OriginY, index.Cell, index.Rows);
    const int32_t r1 = CellOf(r.y2, index.OriginY, index.Cell, index.Rows);
    if (int64_t{c1 - c0 + 1} * (r1 - r0 + 1) > kLargeItemCells) {
      each(cells);
      return;
    }
    for (int32_t row = r0; row <= r1; ++row)
      for (int32_t column = c0; column <= c1; ++column) each(static_cast<std::size_t>(row) * index.Columns + column);
  };
  for (const FeetRect& r : index.Rects) cover(r, [&](std::size_t cell) { ++counts[cell]; });
  index.CellStart.assign(cells + 2, 0);
  for (std::size_t c = 0; c <= cells; ++c) index.CellStart[c + 1] = index.CellStart[c] + counts[c];
  index.CellItems.resize(index.CellStart.back());
  std::vector<uint32_t> next(index.CellStart.begin(), index.CellStart.end() - 1);
  for (uint32_t i = 0; i < n; ++i) cover(index.Rects[i], [&](std::size_t cell) { index.CellItems[next[cell]++] = i; });
  return index;
}

Clearance MeasureClearance(const ClearanceIndex& index, const FeetRect& moving) {
  Clearance clearance;
  auto overlaps = [&](const FeetRect& r) { clearance.Overlap = clearance.Overlap || Shares(r, moving); };
  VisitRun(index, LargeRun(index), overlaps);
  if (!clearance.Overlap && index.Columns > 0 && index.Rows > 0) {
    const int32_t c0 = CellOf(moving.x1, index.OriginX, index.Cell, index.Columns);
    const int32_t c1 = CellOf(moving.x2, index.OriginX, index.Cell, index.Columns);
    const int32_t r0 = CellOf(moving.y1, index.OriginY, index.Cell, index.Rows);
    const int32_t r1 = CellOf(moving.y2, index.OriginY, index.Cell, index.Rows);
    for (int32_t row = r0; row <= r1 && !clearance.Overlap; ++row)
      for (int32_t column = c0; column <= c1 && !clearance.Overlap; ++column)
        VisitRun(index, static_cast<std::size_t>(row) * index.Columns + column, overlaps);
  }
  if (clearance.Overlap) return clearance;
  clearance.Left = NearestOnSide(index, moving, 0, -1);
  clearance.Right = NearestOnSide(index, moving, 0, +1);
  clearance.Up = NearestOnSide(index, moving, 1, -1);
  clearance.Down = NearestOnSide(index, moving, 1, +1);
  return clearance;
}

Clearance MeasureClearancePlain(const ClearanceIndex& index, const FeetRect& moving) {
  Clearance c;
  auto nearer = [](std::optional<double>& best, double gap) {
    if (gap >= -kSameEdge && (!best || std::max(0.0, gap) < *best)) best = std::max(0.0, gap);
  };
  for (const FeetRect& r : index.Rects) {
    const bool acrossY = r.y1 < moving.y2 - kSameEdge && r.y2 > moving.y1 + kSameEdge;
    const bool acrossX = r.x1 < moving.x2 - kSameEdge && r.x2 > moving.x1 + kSameEdge;
    if (Shares(r, moving)) return Clearance{true, {}, {}, {}, {}};
    if (acrossY) {
      nearer(c.Left, moving.x1 - r.x2);
      nearer(c.Right, r.x1 - moving.x2);
    }
    if (acrossX) {
      nearer(c.Up, moving.y1 - r.y2);
      nearer(c.Down, r.y1 - moving.y2);
    }
  }
  return c;
}

std::string ClearanceText(const Clearance& clearance, int32_t units) {
  if (clearance.Overlap) return "Clearance: overlap";
  return "Clearance: " + SideText("left", clearance.Left, units) + "  " + SideText("right", clearance.Right, units) +
         "  " + SideText("up", clearance.Up, units) + "  " + SideText("down", clearance.Down, units);
}

}  // namespace editor
