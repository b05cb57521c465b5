/*
 * Measures what a layout's items cover on the canvas and paints a chosen region of it onto a given
 * surface. Both jobs rest on ItemBounds: LayoutExtent merges its rectangles, and DrawLayoutRegion
 * tests each against the region to skip items that cannot show. Grid and ruler number their lines
 * through the same GridLinesIn, so labels fall on drawn lines. Painting goes back to front:
 * background, grid, ruler, items. The functions keep no state of their own, but pen and style
 * settings stay on the surface between steps.
 */
#include "editor/canvas/layout_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/text_field.h"
#include "editor/canvas/canvas_background.h"
#include "editor/canvas/item_painting.h"

namespace editor {
namespace {

constexpr int32_t kWhite = 16777215;
constexpr double kMostGridLines = 10000;

// An item that fails here has no bounds, so it neither widens the extent nor gets painted.
bool IsPaintedShape(const LayoutItem& item) {
  return HasCanvasMapping(item) && (item.Shape == kShapeBox || item.Shape == kShapeCircle || item.Shape == kShapeLine);
}

// The first point becomes a rectangle of no size, so that (0, 0) is not counted unless an item
// really reaches it.
void Include(std::optional<CanvasRect>& extent, double x, double y) {
  if (!extent) {
    extent = CanvasRect{x, y, x, y};
    return;
  }
  extent->Left = std::min(extent->Left, x);
  extent->Top = std::min(extent->Top, y);
  extent->Right = std::max(extent->Right, x);
  extent->Bottom = std::max(extent->Bottom, y);
}

// The label steps: 1, 2, 5, 10, 20, 50 ...; the first whose labels are at least spacing apart.
int64_t LabelStep(double pitch, double spacing) {
  // With a pitch of 20 and a spacing of 39, 1 gives 20 and is too tight, 2 gives 40 and is
  // returned. The bound ends the search when the pitch is too small for any step to fit.
  for (int64_t step = 1; step < (int64_t{1} << 40); step *= 10)
    for (int64_t n : {step, 2 * step, 5 * step})
      if (static_cast<double>(n) * pitch >= spacing) return n;
  return int64_t{1} << 40;
}

std::string LabelText(int64_t v) { return " " + std::to_string(v) + " "; }

// The grid lines' numbers k (at k x pitch) inside low .. high, as a range first .. last.
struct GridRange {
  // The defaults make Count() 0, so a default range is empty and loops over it do not run.
  int64_t First = 0, Last = -1;
  int64_t Count() const { return Last - First + 1; }
};
GridRange GridLinesIn(double low, double high, double pitch) {
  // Written as a negation so that a NaN pitch is refused along with zero and negative ones, before
  // anything is divided by it.
  if (!(pitch > 0) || (high - low) / pitch > kMostGridLines) return {};
  return {static_cast<int64_t>(std::ceil(low / pitch)), static_cast<int64_t>(std::floor(high / pitch))};
}

void DrawGrid(Surface& surface, const EditorSettings& settings, const RegionDrawing& drawing) {
  const CanvasRect& r = drawing.Region;
  const double pitch = settings.PPC;
  const GridRange columns = GridLinesIn(r.Left, r.Right, pitch);
  const GridRange rows = GridLinesIn(r.Top, r.Bottom, pitch);
  if (columns.Count() <= 0 || rows.Count() <= 0) return;
  surface.SetPenStyle(PenStyle::Solid);
  surface.SetPenWidth(1);
  surface.SetMixMode(MixMode::Copy);
  if (settings.GridLines != 0) {
    for (int64_t k = columns.First; k <= columns.Last; ++k) {
      const double x = static_cast<double>(k) * pitch;
      surface.Line(x, r.Top, x, r.Bottom, settings.GridColor);
    }
    for (int64_t k = rows.First; k <= rows.Last; ++k) {
      const double y = static_cast<double>(k) * pitch;
      surface.Line(r.Left, y, r.Right, y, settings.GridColor);
    }
    return;
  }
  // A cross three pixels wide and high at every grid point, as the canvas's marks image has.
  if (static_cast<double>(columns.Count()) * static_cast<double>(rows.Count()) > kMostGridLines * 100) return;
  const double arm = drawing.StylePixel;
  for (int64_t i = columns.First; i <= columns.Last; ++i) {
    for (int64_t j = rows.First; j <= rows.Last; ++j) {
      const double x = static_cast<double>(i) * pitch;
      const double y = static_cast<double>(j) * pitch;
      surface.Line(x - arm, y, x + arm, y, settings.GridColor);
      surface.Line(x, y - arm, x, y + arm, settings.GridColor);
    }
  }
}

// Touching edges count as meeting, so an item on the border of two regions is painted in both.
bool Meets(const CanvasRect& a, const CanvasRect& b) {
  return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

// Whether anything the item paints (body, picture, description) can reach the region: its body's
// bounds with a margin for the pen, and its description's lines where they are written.
bool ReachesRegion(Surface& surface, const LayoutItem& item, const EditorSettings& settings,
                   const RegionDrawing& drawing) {
  const std::optional<CanvasRect> body = ItemBounds(item, settings);
  if (!body) return false;
  // Room for the outline outside the body: a box ending at 20 still reaches a region that starts
  // at 22.
  const double pen = 3 * drawing.StylePixel;
  const CanvasRect reach{body->Left - pen, body->Top - pen, body->Right + pen, body->Bottom + pen};
  if (Meets(reach, drawing.Region)) return true;
  if (settings.ShowDesc == 0 || item.ShowDesc != 1) return false;
  const std::string desc = common::FieldText(item.Desc);
  if (desc.empty()) return false;
  const TextExtent extent = surface.MeasureText(desc);
  const TextPlacement at = PlaceDescription(item.TextRot, item.TextPos, ItemOnCanvas(item, settings), extent);
  // Each '|' starts a further line, which adds one line height to the measured text.
  const double lines = static_cast<double>(std::count(desc.begin(), desc.end(), '|'));
  const double depth = extent.Height + lines * surface.LineHeight();
  // Turned text runs upwards from its starting point, so its width is taken off y and its lines
  // stack towards the right.
  const CanvasRect text = at.Font == SurfaceFont::Turned
                              ? CanvasRect{at.x - pen, at.y - extent.Width - pen, at.x + depth + pen, at.y + pen}
                              : CanvasRect{at.x - pen, at.y - pen, at.x + extent.Width + pen, at.y + depth + pen};
  return Meets(text, drawing.Region);
}

}  // namespace

std::optional<CanvasRect> ItemBounds(const LayoutItem& item, const EditorSettings& settings) {
  std::optional<CanvasRect> bounds;
  if (!IsPaintedShape(item)) return bounds;
  const bool turned = item.Theta != 0 && item.Shape != kShapeCircle;
  if (!turned) {
    const ItemCanvasRect r = ItemOnCanvas(item, settings);
    // Include sorts the edges, so a box stored from 300 back to 100 still gives 100 to 300.
    Include(bounds, r.L, r.T);
    Include(bounds, r.R, r.B);
    return bounds;
  }
  const std::array<CornerPoint, 4> corners = RotatedCorners(item, settings);
  if (item.Shape == kShapeLine) {
    // Corners 0 and 2 are the line's two ends; the other two would widen the bounds beyond what is
    // painted.
    Include(bounds, corners[0].x, corners[0].y);
    Include(bounds, corners[2].x, corners[2].y);
  } else {
    for (const CornerPoint& c : corners) Include(bounds, c.x, c.y);
  }
  return bounds;
}

std::optional<CanvasRect> LayoutExtent(const LayoutDocument& doc, const EditorSettings& settings) {
  std::optional<CanvasRect> extent;
  const int32_t last = LastPaintedItem(doc);
  for (int32_t i = 1; i <= last; ++i) {
    const std::optional<CanvasRect> bounds = ItemBounds(doc.Items[static_cast<std::size_t>(i)], settings);
    if (!bounds) continue;
    Include(extent, bounds->Left, bounds->Top);
    Include(extent, bounds->Right, bounds->Bottom);
  }
  return extent;
}

EditorSettings SettingsAtScale(const EditorSettings& settings, int32_t scale) {
  EditorSettings at = settings;
  at.SF = scale;
  // Multiplied in 64 bits and then clamped, so a large scale cannot overflow and the pitch never
  // drops below 1, as GridLinesIn needs it positive.
  at.PPC = static_cast<int32_t>(std::clamp<int64_t>(int64_t{scale} * settings.FPC, 1, INT32_MAX));
  return at;
}

std::optional<CanvasRect> LayoutExtentFeet(const LayoutDocument& doc) {
  // At one canvas unit per foot, canvas coordinates are feet: 200 units at ScaleFactor 20 become
  // 10.
  return LayoutExtent(doc, SettingsAtScale(EditorSettings{}, 1));
}

std::vector<RegionLabel> RegionRulerLabels(const Surface& surface, const EditorSettings& settings,
                                           const RegionDrawing& drawing) {
  std::vector<RegionLabel> labels;
  const CanvasRect& r = drawing.Region;
  const double sp = drawing.StylePixel;
  const double pitch = settings.PPC;
  const GridRange columns = GridLinesIn(r.Left, r.Right, pitch);
  const GridRange rows = GridLinesIn(r.Top, r.Bottom, pitch);
  const double cornerWidth = surface.MeasureText("Ft").Width;
  const double lineHeight = surface.LineHeight();
  if (columns.Count() > 0) {
    // The label furthest from zero, measured with a minus sign, stands for the widest. For columns
    // 20 to 30 that is " -30 ".
    const int64_t widest = std::max(std::abs(columns.First), std::abs(columns.Last)) * settings.FPC;
    const double spacing = surface.MeasureText(LabelText(-widest)).Width + 4 * sp;
    const int64_t step = LabelStep(pitch, spacing);
    for (int64_t k = columns.First; k <= columns.Last; ++k) {
      // Multiples are counted from the canvas's zero, not from the region's edge, so the labels
      // stay on round line numbers.
      if (k % step != 0) continue;
      const int64_t v = k * settings.FPC;
      const double x = static_cast<double>(k) * pitch - 10 * sp + (v >= 0 && v < 10 ? 3 * sp : 0);
      if (x < r.Left + cornerWidth) continue;  // kept clear of "Ft"
      labels.push_back({x, r.Top + 5 * sp, LabelText(v)});
    }
  }
  if (rows.Count() > 0) {
    const int64_t step = LabelStep(pitch, lineHeight * 1.2);
    for (int64_t k = rows.First; k <= rows.Last; ++k) {
      if (k % step != 0) continue;
      const double y = static_cast<double>(k) * pitch - 8 * sp;
      if (y < r.Top + lineHeight) continue;
      labels.push_back({r.Left + 5 * sp, y, LabelText(k * settings.FPC)});
    }
  }
  labels.push_back({r.Left, r.Top, "Ft"});
  return labels;
}

void DrawLayoutRegion(Surface& surface, const LayoutDocument& doc, const EditorSettings& settings,
                      const ImageCache& images, const RegionDrawing& drawing) {
  if (settings.BGColor != kWhite) surface.Clear(settings.BGColor);
  if (drawing.Grid) DrawGrid(surface, settings, drawing);
  if (drawing.Ruler) {
    // Set before the labels are worked out, because their spacing comes from what this surface
    // measures.
    SetRulerStyle(surface, settings);
    for (const RegionLabel& label : RegionRulerLabels(surface, settings, drawing)) {
      surface.MoveTo(label.x, label.y);
      surface.Text(label.Text);
    }
  }
  // Needed after the grid, which leaves a pen one unit wide on the surface.
  SetItemPen(surface);
  const int32_t last = LastPaintedItem(doc);
  for (int32_t i = 1; i <= last; ++i) {
    // A copy, so that clearing Selected below leaves the document's own selection alone.
    LayoutItem item = doc.Items[static_cast<std::size_t>(i)];
    if (!ReachesRegion(surface, item, settings, drawing)) continue;
    item.Selected = 0;
    DrawItem(surface, item, settings, images);
  }
}

}  // namespace editor
