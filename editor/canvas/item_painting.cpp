/*
 * Paints the layout's items onto a Surface, converting their stored coordinates to canvas
 * coordinates on the way. DrawObjects sets the pen once and calls DrawItem in list order, so later
 * items cover earlier ones. DrawItem skips items without a usable scale, then draws body,
 * selection handles, image and description in that order, leaving out what does not apply.
 * Positions come from ItemOnCanvas, which ignores rotation, or from RotatedCorners for turned
 * boxes and lines. Colours, pen and font are set on the surface ahead of the calls that draw with
 * them.
 */
#include "editor/canvas/item_painting.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "common/number_text.h"
#include "common/text_field.h"

namespace editor {
namespace {

constexpr int32_t kHandleColor = 255;  // red, whatever SelectedColor says
constexpr int32_t kItemPenWidth = 3;

int32_t Round(double v) { return common::RoundHalfEven(v); }

// Item coordinates belong to the item's own ScaleFactor; with SF 50 and ScaleFactor 25 they are
// doubled. The casts force a floating-point division, and ScaleFactor must not be 0, which
// DrawItem checks through HasCanvasMapping.
double Scale(const LayoutItem& item, const EditorSettings& settings) {
  return static_cast<double>(settings.SF) / static_cast<double>(item.ScaleFactor);
}

// The body's fill colour and style for the item's fill case; sets the surface colours a hatch needs.
struct BodyFill {
  int32_t Color = kNoFill;
  int32_t Style = kFillSolid;
};

// Transparency is tested first and so wins over a hatch. The surface colours are set for a hatch
// and left alone otherwise; a FillStyle outside the hatch range fills solid with BGColor.
BodyFill PrepareBodyFill(Surface& canvas, const LayoutItem& item) {
  if (item.BGTransparent == 1) return {kNoFill, kFillSolid};
  if (item.FillStyle >= kHatchHorizontal && item.FillStyle <= kHatchDiagonalCross) {
    // Hatch lines in the item's FGColor, gaps in its BGColor.
    canvas.SetForeground(item.FGColor);
    canvas.SetBackground(item.BGColor);
    return {item.FGColor, item.FillStyle};
  }
  return {item.BGColor, kFillSolid};
}

void DrawBoxBody(Surface& canvas, const LayoutItem& item, const EditorSettings& settings, int32_t outline) {
  const BodyFill fill = PrepareBodyFill(canvas, item);
  if (item.Theta == 0) {
    const ItemCanvasRect r = ItemOnCanvas(item, settings);
    // 64-bit product: a damaged file may hold any Rounded value; the surface clamps the factor.
    const auto corner = static_cast<int32_t>(std::clamp<int64_t>(20LL * item.Rounded, 0, 100));
    // Rounded 1 gives a corner factor of 20 and 3 gives 60; 5 and above give 100, negative values
    // 0. The polygon drawn for a turned box has square corners.
    canvas.Box(r.L, r.T, r.R, r.B, outline, corner, fill.Color, fill.Style);
    return;
  }
  const std::array<CornerPoint, 4> corners = RotatedCorners(item, settings);
  std::array<SurfacePoint, 4> points;
  for (std::size_t i = 0; i < corners.size(); ++i) points[i] = {corners[i].x, corners[i].y};
  canvas.Polygon(points, outline, fill.Color, fill.Style);
}

void DrawCircleBody(Surface& canvas, const LayoutItem& item, const EditorSettings& settings, int32_t outline) {
  const BodyFill fill = PrepareBodyFill(canvas, item);
  const ItemCanvasRect r = ItemOnCanvas(item, settings);
  canvas.Ellipse(r.L, r.T, r.R, r.B, outline, fill.Color, fill.Style);
}

void DrawLineBody(Surface& canvas, const LayoutItem& item, const EditorSettings& settings, int32_t color) {
  if (item.Theta == 0) {
    const ItemCanvasRect r = ItemOnCanvas(item, settings);
    canvas.Line(r.L, r.T, r.R, r.B, color);
    return;
  }
  const std::array<CornerPoint, 4> corners = RotatedCorners(item, settings);
  // Corners 0 and 2 are the turned (X1, Y1) and (X2, Y2), the line's two end points, so this
  // relies on the order in RotatedCorners.
  canvas.Line(corners[0].x, corners[0].y, corners[2].x, corners[2].y, color);
}

bool ShowsImage(const LayoutItem& item, const EditorSettings& settings) {
  return settings.ShowImages != 0 && item.ShowImage == 1 && item.Image[0] != '\0';
}

bool ShowsDescription(const LayoutItem& item, const EditorSettings& settings) {
  return settings.ShowDesc != 0 && item.ShowDesc == 1;
}

}  // namespace

// Zero would make the mapping divide by zero and a negative value would mirror the item, so both
// count as having no place on the canvas.
bool HasCanvasMapping(const LayoutItem& item) { return item.ScaleFactor > 0; }

ItemCanvasRect ItemOnCanvas(const LayoutItem& item, const EditorSettings& settings) {
  const double sf = static_cast<double>(settings.SF);
  const double own = static_cast<double>(item.ScaleFactor);
  return {item.X1 * sf / own, item.Y1 * sf / own, item.X2 * sf / own, item.Y2 * sf / own};
}

CanvasPoint RotatePoint(int32_t angle, int32_t x, int32_t y) {
  // The angle is stored in single precision, computed from the single-precision 3.14159.
  const float a = static_cast<float>(static_cast<long double>(3.14159f) * angle / 180.0L);
  const double c = std::cos(static_cast<double>(a));
  const double s = std::sin(static_cast<double>(a));
  // With y growing downward, a positive angle turns clockwise: (10, 0) at 90 degrees becomes (0,
  // 10).
  return {Round(c * x - s * y), Round(s * x + c * y)};
}

std::array<CornerPoint, 4> RotatedCorners(const LayoutItem& item, const EditorSettings& settings) {
  const int32_t cx = Round((static_cast<double>(item.X1) + item.X2) / 2.0);
  const int32_t cy = Round((static_cast<double>(item.Y1) + item.Y2) / 2.0);
  // In double and rounded back (saturating), so coordinates near the 32-bit limits cannot overflow.
  auto from = [](int32_t v, int32_t centre) { return Round(static_cast<double>(v) - centre); };
  const std::array<CanvasPoint, 4> relative{{
      {from(item.X1, cx), from(item.Y1, cy)},
      {from(item.X2, cx), from(item.Y1, cy)},
      {from(item.X2, cx), from(item.Y2, cy)},
      {from(item.X1, cx), from(item.Y2, cy)},
  }};
  const double scale = Scale(item, settings);
  std::array<CornerPoint, 4> corners;
  for (std::size_t i = 0; i < relative.size(); ++i) {
    // The turned corner is rounded to whole item units before scaling, so the scale enlarges that
    // rounding too. For X 100 to 200 and Y 50 to 70 at 90 degrees the centre is (150, 60); the
    // first corner goes from (-50, -10) to (10, -50), which is (160, 10) before the scale is
    // applied.
    const CanvasPoint turned = RotatePoint(item.Theta, relative[i].x, relative[i].y);
    corners[i] = {static_cast<float>((static_cast<double>(turned.x) + cx) * scale),
                  static_cast<float>((static_cast<double>(turned.y) + cy) * scale)};
  }
  return corners;
}

TextPlacement PlaceDescription(int32_t textRot, int32_t textPos, const ItemCanvasRect& r, TextExtent extent) {
  const double w = Round(extent.Width);
  const double h = Round(extent.Height);
  if (textRot == 0) {
    switch (textPos) {
      case 0: return {SurfaceFont::Normal, Round(r.L + (r.R - r.L - w) / 2), Round(r.T + (r.B - r.T - h) / 2)};
      case 1: return {SurfaceFont::Normal, Round(r.L + (r.R - r.L - w) / 2), Round(r.T + 5)};
      case 2: return {SurfaceFont::Normal, Round(r.L + (r.R - r.L - w) / 2), Round(r.B - 20)};
      default: return {SurfaceFont::Normal, 0, 0};
    }
  }
  // Turned text always starts from the bottom edge and runs upward; TextPos moves it across the item.
  switch (textPos) {
    // A turned line is as wide on the canvas as the text is high, so h takes the place of w when
    // centring across the item.
    case 0: return {SurfaceFont::Turned, Round(r.L + (r.R - r.L - h) / 2), Round(r.B - w / 2)};
    case 1: return {SurfaceFont::Turned, Round(r.L + 5), Round(r.B - h / 2)};
    case 2: return {SurfaceFont::Turned, Round(r.R - 20), Round(r.B - h / 2)};
    default: return {SurfaceFont::Turned, 0, 0};
  }
}

// With X1 < X2 and Y1 < Y2 the handles lie just outside the unturned rectangle, touching its
// corners. Their side is MSize whatever the zoom. A line gets two, at its end points.
void DrawSelectionHandles(Surface& canvas, const LayoutItem& item, const EditorSettings& settings) {
  const ItemCanvasRect r = ItemOnCanvas(item, settings);
  const double m = settings.MSize;
  auto square = [&](double x1, double y1, double x2, double y2) {
    canvas.Box(x1, y1, x2, y2, kHandleColor, 0, kHandleColor, kFillSolid);
  };
  if (item.Shape == kShapeLine) {
    square(r.L - m, r.T - m, r.L, r.T);
    square(r.R, r.B, r.R + m, r.B + m);
    return;
  }
  square(r.L - m, r.T - m, r.L, r.T);
  square(r.R, r.T - m, r.R + m, r.T);
  square(r.L - m, r.B, r.L, r.B + m);
  square(r.R, r.B, r.R + m, r.B + m);
}

void DrawItemImage(Surface& canvas, const LayoutItem& item, const EditorSettings& settings, const ImageCache& images) {
  if (item.Shape != kShapeBox && item.Shape != kShapeCircle) return;
  const Picture* picture = SlotPicture(images, item.ImagePos);
  if (picture == nullptr) return;
  const ItemCanvasRect r = ItemOnCanvas(item, settings);
  canvas.DrawPicture(*picture, r.L, r.T, Round(r.R - r.L), Round(r.B - r.T));
}

void DrawItemText(Surface& canvas, const LayoutItem& item, const EditorSettings& settings) {
  canvas.SetForeground(item.DescColor);
  canvas.SetBackground(kTransparent);
  const std::string desc = common::FieldText(item.Desc);
  const TextPlacement place =
      PlaceDescription(item.TextRot, item.TextPos, ItemOnCanvas(item, settings), canvas.MeasureText(desc));
  canvas.SetFont(place.Font);
  // Each "|" starts a new line one line height further on, at the label's own start: below the
  // previous line for horizontal text, in the next column to the right for turned text (its lines
  // run upward). The surface alone would start every further line at its left edge.
  const double lineHeight = canvas.LineHeight();
  const bool turned = place.Font == SurfaceFont::Turned;
  std::string_view rest = desc;
  // The loop runs at least once, so an empty description still makes one Text call. "A||B" puts B
  // two line heights from the start, because the empty middle line counts. rest only views desc,
  // which must outlive the loop.
  for (int32_t line = 0;; ++line) {
    const double step = lineHeight * line;
    canvas.MoveTo(turned ? place.x + step : place.x, turned ? place.y : place.y + step);
    const std::size_t bar = rest.find('|');
    canvas.Text(rest.substr(0, bar));
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
}

void DrawItem(Surface& canvas, const LayoutItem& item, const EditorSettings& settings, const ImageCache& images) {
  if (!HasCanvasMapping(item)) return;
  const bool selected = item.Selected == 1;
  const int32_t outline = selected ? settings.SelectedColor : item.FGColor;
  switch (item.Shape) {
    case kShapeBox:
    case kShapeCircle:
      // An item with neither border nor selection goes without its fill as well as its outline,
      // leaving just image and description.
      if (item.ShowBorder == 1 || selected) {
        if (item.Shape == kShapeBox) {
          DrawBoxBody(canvas, item, settings, outline);
        } else {
          DrawCircleBody(canvas, item, settings, outline);
        }
      }
      if (selected) DrawSelectionHandles(canvas, item, settings);
      if (ShowsImage(item, settings)) DrawItemImage(canvas, item, settings, images);
      if (ShowsDescription(item, settings)) DrawItemText(canvas, item, settings);
      break;
    case kShapeLine:
      canvas.SetForeground(settings.FGColor);
      canvas.SetBackground(settings.BGColor);
      DrawLineBody(canvas, item, settings, outline);
      if (selected) DrawSelectionHandles(canvas, item, settings);
      if (ShowsDescription(item, settings)) DrawItemText(canvas, item, settings);
      break;
    default: break;
  }
}

// DrawItem does not set the pen itself, so a caller that draws items one at a time needs this
// first.
void SetItemPen(Surface& canvas) {
  canvas.SetPenStyle(PenStyle::Solid);
  canvas.SetPenWidth(kItemPenWidth);
  canvas.SetMixMode(MixMode::Copy);
}

int32_t LastPaintedItem(const LayoutDocument& doc) {
  // The last valid index limits an ItemCount larger than the list: ItemCount 5 with 4 entries
  // gives 3. An empty list gives at most -1, so the loop in DrawObjects, which starts at 1, does
  // not run.
  return std::min<int32_t>(doc.ItemCount, static_cast<int32_t>(doc.Items.size()) - 1);
}

void DrawObjects(Surface& canvas, const LayoutDocument& doc, const EditorSettings& settings, const ImageCache& images) {
  SetItemPen(canvas);
  const int32_t last = LastPaintedItem(doc);
  for (int32_t i = 1; i <= last; ++i) DrawItem(canvas, doc.Items[static_cast<std::size_t>(i)], settings, images);
}

}  // namespace editor
