#include "editor/canvas/keyboard_tools.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "common/number_text.h"
#include "editor/document/item_moves.h"

namespace editor {
namespace {

// Canvas position of an item coordinate, unrounded.
double CanvasOf(int32_t v, const LayoutItem& item, const EditorSettings& settings) {
  return static_cast<double>(v) * settings.SF / static_cast<double>(item.ScaleFactor);
}

// The index of the point of a grid of pitch nearest x (points at n x pitch), on to count points on
// in the direction dir, as a canvas position.
double GridPointOn(double x, double pitch, int32_t dir, int32_t count) {
  const double n = std::nearbyint(x / pitch) + static_cast<double>(dir) * count;
  return n * pitch;
}

// How far, in canvas pixels along one axis, the step of move takes the edge e of the reference item
// (its left or top edge in canvas pixels, of an item of scale s > 0).
double StepFrom(double e, int32_t dir, const KeyMove& move, int32_t s, const EditorSettings& settings) {
  const int32_t count = move.Ten ? 10 : 1;
  const double sf = settings.SF;
  if (move.Inches) {
    // An item of fewer than 12 units to the foot (drawn at "20%" or "50%") cannot stand at every
    // inch: its smallest step, one unit, is the step then.
    if (s < 12) return static_cast<double>(dir) * count * sf / s;
    return GridPointOn(e, sf / 12.0, dir, count) - e;
  }
  const double cell = settings.PPC;
  if (settings.SnapToGrid == 0 || cell < 1) return static_cast<double>(dir) * count * cell;
  // With SnapHalf the grid has points at half cells, and a cell is two of them.
  const bool half = settings.SnapHalf != 0 && cell >= 2;
  const double pitch = half ? cell / 2.0 : cell;
  return GridPointOn(e, pitch, dir, half ? 2 * count : count) - e;
}

// The step cut short so that a selection spanning [low, high] on the canvas ([0, size]) does not
// cross the edge it moves toward; 0 when it is at or beyond that edge already.
double HeldAtEdge(double step, double low, double high, double size) {
  if (step < 0) return low <= 0 ? 0.0 : std::max(step, -low);
  if (step > 0) return high >= size ? 0.0 : std::min(step, size - high);
  return 0.0;
}

}  // namespace

int32_t TopSelectedItem(const LayoutDocument& doc) {
  for (int32_t i = std::min<int32_t>(doc.ItemCount, static_cast<int32_t>(doc.Items.size()) - 1); i >= 1; --i)
    if (doc.Items[static_cast<std::size_t>(i)].Selected != 0) return i;
  return 0;
}

KeyMoveResult MoveSelectionByKey(LayoutDocument& doc, const EditorSettings& settings, KeyMove move) {
  KeyMoveResult result;
  const int32_t top = TopSelectedItem(doc);
  if (top == 0) return result;
  result.What = KeyMoveResult::kRefused;
  result.Item = top;
  const LayoutItem& reference = doc.Items[static_cast<std::size_t>(top)];
  if (reference.ScaleFactor <= 0 || settings.SF <= 0) return result;

  // The selection's extent on the canvas, for the edges.
  double left = 0, topEdge = 0, right = 0, bottom = 0;
  bool first = true;
  for (int32_t i = 1; i <= doc.ItemCount; ++i) {
    const LayoutItem& item = doc.Items[static_cast<std::size_t>(i)];
    if (item.Selected == 0 || item.ScaleFactor <= 0) continue;
    const double x1 = CanvasOf(item.X1, item, settings), x2 = CanvasOf(item.X2, item, settings);
    const double y1 = CanvasOf(item.Y1, item, settings), y2 = CanvasOf(item.Y2, item, settings);
    const double l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    left = first ? l : std::min(left, l);
    right = first ? r : std::max(right, r);
    topEdge = first ? t : std::min(topEdge, t);
    bottom = first ? b : std::max(bottom, b);
    first = false;
  }

  const double size = kCanvasSize;
  double dx = 0, dy = 0;
  if (move.Dx != 0) {
    const double edge =
        std::min(CanvasOf(reference.X1, reference, settings), CanvasOf(reference.X2, reference, settings));
    dx = HeldAtEdge(StepFrom(edge, move.Dx, move, reference.ScaleFactor, settings), left, right, size);
  }
  if (move.Dy != 0) {
    const double edge =
        std::min(CanvasOf(reference.Y1, reference, settings), CanvasOf(reference.Y2, reference, settings));
    dy = HeldAtEdge(StepFrom(edge, move.Dy, move, reference.ScaleFactor, settings), topEdge, bottom, size);
  }
  if (dx == 0 && dy == 0) return result;

  // Every selected item or none: one that would leave the 32-bit range keeps the whole selection put.
  std::vector<std::pair<int32_t, LayoutItem>> moved;
  for (int32_t i = 1; i <= doc.ItemCount; ++i) {
    const LayoutItem& item = doc.Items[static_cast<std::size_t>(i)];
    if (item.Selected == 0) continue;
    const std::optional<LayoutItem> m =
        MovedItem(item, ToItemUnits(dx, item.ScaleFactor, settings.SF), ToItemUnits(dy, item.ScaleFactor, settings.SF));
    if (!m) return result;
    moved.emplace_back(i, *m);
  }
  for (const auto& [slot, item] : moved) doc.Items[static_cast<std::size_t>(slot)] = item;
  doc.Dirty = 1;

  const LayoutItem& shown = doc.Items[static_cast<std::size_t>(top)];
  const CanvasPoint corner{
      common::RoundHalfEven(std::min(CanvasOf(shown.X1, shown, settings), CanvasOf(shown.X2, shown, settings))),
      common::RoundHalfEven(std::min(CanvasOf(shown.Y1, shown, settings), CanvasOf(shown.Y2, shown, settings)))};
  result.What = KeyMoveResult::kMoved;
  result.Feedback.Status = {PointerLocationText(corner, settings), ItemSummaryText(shown, settings)};
  result.Refreshes = kRefreshList | kRefreshCanvas;
  return result;
}

int32_t SelectNextItem(LayoutDocument& doc, int32_t current, bool forward) {
  const int32_t count = std::min<int32_t>(doc.ItemCount, static_cast<int32_t>(doc.Items.size()) - 1);
  if (count < 1) return 0;
  if (current < 1 || current > count || doc.Items[static_cast<std::size_t>(current)].Selected == 0) {
    current = forward ? 0 : count + 1;
    for (int32_t i = 1; i <= count; ++i)
      if (doc.Items[static_cast<std::size_t>(i)].Selected != 0) {
        if (forward) current = i;
        else if (current == count + 1) current = i;
      }
  }
  auto step = [&](int32_t i) { return forward ? (i >= count ? 1 : i + 1) : (i <= 1 ? count : i - 1); };
  // The first item on that is not selected yet; when every item is, simply the next one.
  int32_t next = step(current);
  for (int32_t tried = 0; tried < count && doc.Items[static_cast<std::size_t>(next)].Selected != 0; ++tried)
    next = step(next);
  if (doc.Items[static_cast<std::size_t>(next)].Selected != 0) next = step(current);
  UnselectAll(doc);
  LayoutItem& item = doc.Items[static_cast<std::size_t>(next)];
  item.Selected = 1;
  std::string group(item.Group.data(), item.Group.size());
  group.resize(group.find('\0') == std::string::npos ? group.size() : group.find('\0'));
  SelectGroup(doc, group);
  return next;
}

CanvasPoint ViewOriginShowing(ItemRect rect, CanvasPoint origin, int32_t viewWidth, int32_t viewHeight,
                              int32_t canvasSize) {
  const ItemRect r = OrderPoints(rect);
  auto axis = [canvasSize](int64_t low, int64_t high, int64_t at, int64_t view) -> int32_t {
    if (view <= 0) return static_cast<int32_t>(at);
    int64_t o = at;
    if (high - low >= view || low < o) {
      o = low;
    } else if (high > o + view) {
      o = high - view;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(o, 0, std::max<int64_t>(0, canvasSize - view)));
  };
  return {axis(r.x1, r.x2, origin.x, viewWidth), axis(r.y1, r.y2, origin.y, viewHeight)};
}

}  // namespace editor
