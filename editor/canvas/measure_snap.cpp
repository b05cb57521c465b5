/*
 * Finds the painted item point closest to a canvas position by trying the points of each live item
 * that has a canvas mapping. One lambda rounds a candidate, takes its squared distance and keeps
 * it when it beats the best so far. Lines offer three candidates, boxes and circles eight, and the
 * loop runs from the highest slot down so that ties fall to the upper item.
 */
#include "editor/canvas/measure_snap.h"

#include <array>

#include "common/number_text.h"
#include "editor/canvas/item_painting.h"

namespace editor {

std::optional<CanvasPoint> NearestItemPoint(const LayoutDocument& doc, const EditorSettings& settings, CanvasPoint q,
                                            int32_t within) {
  std::optional<CanvasPoint> nearest;
  // Squared like the distances, so no root is needed. A point exactly at the limit counts: with 5,
  // an offset of (3, 4) gives 25 and is taken.
  double best = static_cast<double>(within) * within;
  auto consider = [&](double x, double y) {
    // Rounded before measuring, so the distance belongs to the point that is returned.
    const CanvasPoint p{common::RoundHalfEven(x), common::RoundHalfEven(y)};
    const double dx = static_cast<double>(p.x) - q.x, dy = static_cast<double>(p.y) - q.y;
    const double d = dx * dx + dy * dy;
    // From the top item down: a lower item must be strictly nearer to win.
    if (d > best || (nearest && d == best)) return;
    best = d;
    nearest = p;
  };
  for (int32_t i = doc.ItemCount; i >= 1; --i) {
    const LayoutItem& item = doc.Items[i];
    if (!HasCanvasMapping(item)) continue;
    const ItemCanvasRect r = ItemOnCanvas(item, settings);
    if (item.Shape == kShapeLine) {
      consider(r.L, r.T);
      consider(r.R, r.B);
      consider((r.L + r.R) / 2, (r.T + r.B) / 2);
      continue;
    }
    if (item.Shape != kShapeBox && item.Shape != kShapeCircle) continue;
    // A turned box is painted through its turned corners; a circle ignores Theta.
    std::array<CornerPoint, 4> c{CornerPoint{static_cast<float>(r.L), static_cast<float>(r.T)},
                                 CornerPoint{static_cast<float>(r.R), static_cast<float>(r.T)},
                                 CornerPoint{static_cast<float>(r.R), static_cast<float>(r.B)},
                                 CornerPoint{static_cast<float>(r.L), static_cast<float>(r.B)}};
    if (item.Shape == kShapeBox && item.Theta != 0) c = RotatedCorners(item, settings);
    for (std::size_t k = 0; k < 4; ++k) {
      const CornerPoint& a = c[k];
      const CornerPoint& b = c[(k + 1) % 4];
      consider(a.x, a.y);
      consider((static_cast<double>(a.x) + b.x) / 2, (static_cast<double>(a.y) + b.y) / 2);
    }
  }
  return nearest;
}

}  // namespace editor
