/*
 * Turns canvas drawing calls into QPainter calls in device units. Coordinates pass through Map, a
 * shift and one uniform scale, while pen widths and text sizes have scales of their own, so line
 * weight and lettering do not depend on the drawing's scale. Closed shapes go through Body, which
 * picks pen, brush and hatch around a drawing callback. Colours, pen, font and text position come
 * from the state_ at the time of the call. The painter has to stay active for as long as the
 * surface lives.
 */
#include "editor/shell/qt/qt_vector_surface.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "common/number_text.h"
#include "common/qt/qt_colors.h"
#include "editor/canvas/hatch_lines.h"
#include "editor/shell/qt/qt_picture_loader.h"
#include "editor/shell/qt/qt_text_store.h"

namespace editor {
namespace {

// The canvas's hatch patterns repeat every 8 pixels.
constexpr double kHatchPitchPixels = 8;

// Rounds up, so 100.2 gives 101. The negated test also sends NaN to 0, and the upper bound is
// checked before the cast because converting a double that does not fit is undefined.
int32_t Edge(double v) {
  if (!(v > 0)) return 0;
  return v >= std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                  : static_cast<int32_t>(std::ceil(v));
}

QString Q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

}  // namespace

QtVectorSurface::QtVectorSurface(QPainter& painter, const VectorMapping& mapping, double unitsPerMm, QPointF origin,
                                 bool clip)
    : painter_(painter),
      mapping_(mapping),
      origin_(origin),
      scale_(mapping.MmPerUnit * unitsPerMm),
      penUnit_(mapping.PenMm * unitsPerMm),
      textUnit_(mapping.TextPixelMm * unitsPerMm),
      font_(CanvasFont()) {
  painter_.save();
  painter_.resetTransform();
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter_.setBackgroundMode(Qt::TransparentMode);
  // The canvas font at its pixel size in device units; unhinted, so that its measures scale exactly.
  const double dpi = painter_.device() != nullptr ? painter_.device()->logicalDpiY() : 96;
  // Points rather than pixels, because QFont takes only whole pixel sizes. With a pixel size of
  // 13, a textUnit_ of 10 and 1200 dpi this gives 7.8 points, which is 130 device units.
  font_.setPointSizeF(CanvasFont().pixelSize() * textUnit_ * 72.0 / dpi);
  font_.setHintingPreference(QFont::PreferNoHinting);
  painter_.setFont(font_);
  if (clip) {
    painter_.setClipRect(MapRect(mapping.Region.Left, mapping.Region.Top, mapping.Region.Right, mapping.Region.Bottom));
  }
}

QtVectorSurface::~QtVectorSurface() { painter_.restore(); }

// The region's right edge in canvas coordinates, not its extent: a region from 10 to 110 gives
// 110.
int32_t QtVectorSurface::Width() const { return Edge(mapping_.Region.Right); }
int32_t QtVectorSurface::Height() const { return Edge(mapping_.Region.Bottom); }

const common::PixelImage& QtVectorSurface::Pixels() const {
  static const common::PixelImage none;
  return none;
}

// With the region's left at 100, a scale of 2 and the origin at 0, x = 150 lands at 100.
QPointF QtVectorSurface::Map(double x, double y) const {
  return {origin_.x() + (x - mapping_.Region.Left) * scale_, origin_.y() + (y - mapping_.Region.Top) * scale_};
}

// Normalized, so corners given in either order make a rectangle of positive size.
QRectF QtVectorSurface::MapRect(double x1, double y1, double x2, double y2) const {
  return QRectF(Map(x1, y1), Map(x2, y2)).normalized();
}

QColor QtVectorSurface::Outline(int32_t outline) const {
  return common::ToQColor(outline == kColorFromForeground ? state_.Foreground : outline);
}

// A pen width of 0 or less counts as 1, since QPen takes width 0 as a cosmetic line that ignores
// the scale.
QPen QtVectorSurface::ShapePen(const QColor& color) const {
  // A vector file cannot invert what lies under it: the not-xor mix draws as copy.
  return QPen(color, std::max(state_.PenWidth, 1) * penUnit_,
              state_.Pen == PenStyle::Dashed ? Qt::DashLine : Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// drawBody runs once for a plain shape and up to twice for a hatched one, so it must only draw and
// leave pen and brush as set here. hatchOutline is in canvas coordinates and is used for hatches
// alone.
void QtVectorSurface::Body(int32_t outline, int32_t fill, int32_t fillStyle,
                           const std::vector<SurfacePoint>& hatchOutline, const std::function<void()>& drawBody) {
  const QColor edge = Outline(outline);
  // The range test relies on the hatch styles being consecutive numbers.
  const bool hatched = fill != kNoFill && fillStyle >= kHatchHorizontal && fillStyle <= kHatchDiagonalCross;
  const QColor fillColor = fill == kFillFromOutline ? edge : common::ToQColor(fill);
  if (!hatched) {
    painter_.setPen(ShapePen(edge));
    painter_.setBrush(fill == kNoFill ? QBrush(Qt::NoBrush) : QBrush(fillColor));
    drawBody();
    return;
  }
  // Under the hatch lines the background colour, unless it is transparent; the outline goes on top.
  if (state_.Background != kTransparent) {
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(common::ToQColor(state_.Background));
    drawBody();
  }
  // The pitch is converted from font pixels to canvas units, as the outline is in those: with 0.25
  // mm a font pixel and 0.5 mm a unit, 8 pixels become 4 units.
  const std::vector<HatchSegment> lines =
      HatchSegments(hatchOutline, fillStyle, kHatchPitchPixels * textUnit_ / scale_);
  if (!lines.empty()) {
    QPainterPath path;
    for (const HatchSegment& s : lines) {
      path.moveTo(Map(s.From.x, s.From.y));
      path.lineTo(Map(s.To.x, s.To.y));
    }
    // Flat caps end the lines exactly at the cut; square ones would stick out of the shape.
    painter_.setPen(QPen(fillColor, penUnit_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(path);
  }
  painter_.setPen(ShapePen(edge));
  painter_.setBrush(Qt::NoBrush);
  drawBody();
}

void QtVectorSurface::Clear(int32_t color) {
  const CanvasRect& r = mapping_.Region;
  painter_.fillRect(MapRect(r.Left, r.Top, r.Right, r.Bottom), common::ToQColor(color));
}

// The image is placed at canvas (0, 0), one unit a pixel. The QImage borrows the source's pixels
// without copying them, as packed rows of 4 bytes a pixel, and RGB32 ignores the top byte.
void QtVectorSurface::CopyImage(const common::PixelImage& source) {
  if (source.Width <= 0 || source.Height <= 0) return;
  const QImage view(reinterpret_cast<const uchar*>(source.Pixels.data()), source.Width, source.Height,
                    static_cast<qsizetype>(source.Width) * 4, QImage::Format_RGB32);
  painter_.drawImage(MapRect(0, 0, source.Width, source.Height), view);
}

void QtVectorSurface::Box(double x1, double y1, double x2, double y2, int32_t outline, int32_t cornerFactor,
                          int32_t fill, int32_t fillStyle) {
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  const double top = std::min(y1, y2), bottom = std::max(y1, y2);
  // The corner ellipses as the canvas makes them: c % of the smaller side counted with both ends.
  const double smaller = std::min(right - left, bottom - top) + 1;
  // A box from 0 to 99 by 0 to 49 has a smaller side of 50, so a factor of 20 gives a corner of
  // 10. Factors outside 0 to 100 are clamped, and a corner under 1 draws a plain rectangle.
  const double corner = std::floor(std::clamp(cornerFactor, 0, 100) * smaller / 100);
  const QRectF rect = MapRect(left, top, right, bottom);
  if (corner < 1) {
    Body(outline, fill, fillStyle, {{left, top}, {right, top}, {right, bottom}, {left, bottom}},
         [&] { painter_.drawRect(rect); });
    return;
  }
  // corner is the full width of the corner ellipse, so the radius is half of it.
  const double radius = corner / 2 * scale_;
  Body(outline, fill, fillStyle, RoundedBoxOutline(left, top, right, bottom, corner, corner),
       [&] { painter_.drawRoundedRect(rect, radius, radius, Qt::AbsoluteSize); });
}

void QtVectorSurface::Ellipse(double x1, double y1, double x2, double y2, int32_t outline, int32_t fill,
                              int32_t fillStyle) {
  const QRectF rect = MapRect(x1, y1, x2, y2);
  // The outline polygon only serves to cut the hatch lines; the shape itself is painted as a true
  // ellipse.
  Body(outline, fill, fillStyle, EllipseOutline(x1, y1, x2, y2), [&] { painter_.drawEllipse(rect); });
}

void QtVectorSurface::Polygon(std::span<const SurfacePoint> points, int32_t outline, int32_t fill, int32_t fillStyle) {
  if (points.empty()) return;
  QPolygonF polygon;
  for (const SurfacePoint& p : points) polygon << Map(p.x, p.y);
  Body(outline, fill, fillStyle, std::vector<SurfacePoint>(points.begin(), points.end()),
       [&] { painter_.drawPolygon(polygon, Qt::WindingFill); });
}

void QtVectorSurface::Line(double x1, double y1, double x2, double y2, int32_t color) {
  QPen pen = ShapePen(Outline(color));
  // Wide lines end round, as the canvas's do.
  pen.setCapStyle(state_.PenWidth > 1 ? Qt::RoundCap : Qt::SquareCap);
  painter_.setPen(pen);
  painter_.setBrush(Qt::NoBrush);
  painter_.drawLine(Map(x1, y1), Map(x2, y2));
}

// The position moves on even when there is no font or no text: from (30, 40) with a line height of
// 13 it goes to (0, 53), so x returns to 0 and not to where the line began.
void QtVectorSurface::Text(std::string_view utf8) {
  const double x = state_.TextPosition.x, y = state_.TextPosition.y;
  if (state_.Font != SurfaceFont::None && !utf8.empty()) {
    const QString text = Q(utf8);
    const QFontMetricsF metrics(font_, painter_.device());
    const QPointF at = Map(x, y);
    painter_.save();
    painter_.setFont(font_);
    painter_.setPen(common::ToQColor(state_.Foreground));
    painter_.setBrush(Qt::NoBrush);
    // The turned font reads bottom to top, its letters in the column x .. x + line height.
    painter_.translate(at);
    // Turning after the translation pivots the text about its own start, so the background and
    // baseline below serve both directions unchanged.
    if (state_.Font == SurfaceFont::Turned) painter_.rotate(-90);
    if (state_.Background != kTransparent) {
      painter_.fillRect(QRectF(0, 0, metrics.horizontalAdvance(text), metrics.height()),
                        common::ToQColor(state_.Background));
    }
    // drawText takes the baseline; going down by the ascent puts the top of the cell at the text
    // position.
    painter_.drawText(QPointF(0, metrics.ascent()), text);
    painter_.restore();
  }
  state_.TextPosition = {0, y + LineHeight()};
}

// Measured with the same font and device that Text draws with, then divided back into canvas
// units. The extent is that of unturned text, even when the turned font is set.
TextExtent QtVectorSurface::MeasureText(std::string_view utf8) const {
  const QFontMetricsF metrics(font_, painter_.device());
  return {metrics.horizontalAdvance(Q(utf8)) / scale_, metrics.height() / scale_};
}

int32_t QtVectorSurface::LineHeight() const {
  const QFontMetricsF metrics(font_, painter_.device());
  // At least 1, so that successive texts still move down when a line is smaller than a canvas
  // unit.
  return std::max(1, common::RoundHalfEven(metrics.height() / scale_));
}

void QtVectorSurface::DrawPicture(const Picture& picture, double x, double y, double width, double height) {
  const auto* qtPicture = dynamic_cast<const QtPicture*>(&picture);
  // A picture of another class draws nothing, nor does a size that is zero, negative or NaN.
  // Otherwise the image is stretched to the rectangle, whatever its own proportions.
  if (qtPicture == nullptr || !(width > 0) || !(height > 0)) return;
  painter_.drawImage(MapRect(x, y, x + width, y + height), qtPicture->Image());
}

}  // namespace editor
