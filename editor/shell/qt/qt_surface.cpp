#include "editor/shell/qt/qt_surface.h"

#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/number_text.h"
#include "common/qt/qt_colors.h"
#include "editor/shell/qt/qt_picture_loader.h"
#include "editor/shell/qt/surface_pixels.h"

namespace editor {
namespace {

// Coordinates far outside the surface are pulled in to a range the rasteriser handles exactly; what
// lies there is clipped away anyway.
constexpr int32_t kCoordinateLimit = 1 << 22;

int Pixel(double v) { return std::clamp(common::RoundHalfEven(v), -kCoordinateLimit, kCoordinateLimit); }

}  // namespace

QtSurface::QtSurface(int32_t width, int32_t height)
    : pixels_(MakeSurfacePixels(width, height)),
      image_(reinterpret_cast<uchar*>(pixels_.Pixels.data()), pixels_.Width, pixels_.Height,
             static_cast<qsizetype>(pixels_.Width) * 4, QImage::Format_RGB32),
      metrics_(CanvasFont()),
      shapes_(QSize(pixels_.Width, pixels_.Height)),
      drawn_(ImageRect(pixels_)) {
  painter_.begin(&image_);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter_.setBrushOrigin(0, 0);
  painter_.setFont(CanvasFont());
}

QtSurface::~QtSurface() {
  if (textPainter_.isActive()) textPainter_.end();
  if (painter_.isActive()) painter_.end();
}

QImage QtSurface::View() const {
  return QImage(reinterpret_cast<const uchar*>(pixels_.Pixels.data()), pixels_.Width, pixels_.Height,
                static_cast<qsizetype>(pixels_.Width) * 4, QImage::Format_RGB32);
}

void QtSurface::SetClip(std::span<const PixelRect> rects) {
  clipped_ = true;
  clip_.clear();
  clipBox_ = {};
  for (const PixelRect& r : rects) {
    const PixelRect inside = r.Intersected(Whole());
    if (inside.Empty()) continue;
    clip_.push_back(inside);
    clipBox_ = clipBox_.United(inside);
  }
}

void QtSurface::ClearClip() {
  clipped_ = false;
  clip_.clear();
  clipBox_ = {};
  DropPainterClip();
}

void QtSurface::DropPainterClip() {
  if (painterClip_) {
    painter_.setClipping(false);
    painterClip_.reset();
  }
}

PixelRect QtSurface::TakeDrawnBounds() { return std::exchange(drawn_, PixelRect{}); }

bool QtSurface::Begin(const PixelRect& bounds) {
  opClip_.clear();
  opClipped_ = false;
  if (reference_) {
    opClip_.push_back(Whole());
    return true;
  }
  const PixelRect on = bounds.Intersected(Whole());
  if (on.Empty()) return false;
  drawn_ = drawn_.United(on);
  if (!clipped_) {
    opClip_.push_back(Whole());
    return true;
  }
  if (!on.Intersects(clipBox_)) return false;
  for (const PixelRect& r : clip_) {
    if (!r.Intersects(on)) continue;
    if (r.Intersected(on) == on) {
      // Wholly inside one rectangle: drawn as without a clip, which is quicker (above all for QPainter).
      opClip_.assign(1, Whole());
      return true;
    }
    opClip_.push_back(r);
  }
  opClipped_ = !opClip_.empty();
  return opClipped_;
}

void QtSurface::WithPainter(const std::function<void()>& draw) {
  if (!opClipped_) {
    DropPainterClip();
    draw();
    return;
  }
  // One rectangle at a time: QPainter does not always keep text inside a clip of several
  // rectangles. The rectangles do not overlap, so every pixel is drawn once.
  for (const PixelRect& r : opClip_) {
    if (!painterClip_ || !(*painterClip_ == r)) {
      painter_.setClipRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
      painterClip_ = r;
    }
    draw();
  }
}

void QtSurface::Clear(int32_t color) {
  if (!Begin(Whole())) return;
  const uint32_t pixel = common::PixelFromColorRef(color);
  if (!opClipped_) {
    std::fill(pixels_.Pixels.begin(), pixels_.Pixels.end(), pixel);
    return;
  }
  for (const PixelRect& r : opClip_) {
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      std::fill(&pixels_.At(r.Left, y), &pixels_.At(r.Left, y) + (r.Right - r.Left), pixel);
  }
}

void QtSurface::CopyImage(const common::PixelImage& source) {
  const int32_t width = std::min(source.Width, pixels_.Width);
  const int32_t height = std::min(source.Height, pixels_.Height);
  if (width <= 0 || height <= 0) return;
  if (!Begin({0, 0, width, height})) return;
  if (!opClipped_ && source.Width == pixels_.Width && height == pixels_.Height) {
    std::memcpy(pixels_.Pixels.data(), source.Pixels.data(), pixels_.Pixels.size() * sizeof(uint32_t));
    return;
  }
  for (const PixelRect& clip : opClip_) {
    const PixelRect r = clip.Intersected({0, 0, width, height});
    for (int32_t y = r.Top; y < r.Bottom; ++y) {
      const uint32_t* from =
          source.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(source.Width);
      std::memcpy(&pixels_.At(r.Left, y), from + r.Left, static_cast<std::size_t>(r.Right - r.Left) * sizeof(uint32_t));
    }
  }
}

namespace {

// Room around a shape's box for its pen: the miter of a sharp corner reaches out by the miter limit
// (2) times half the pen, and a pixel more for rounding.
int PenMargin(int penWidth) { return penWidth + 2; }

// The pixels of the inclusive rectangle r and margin more on every side.
PixelRect Around(const QRect& r, int margin) {
  return {r.left() - margin, r.top() - margin, r.right() + 1 + margin, r.bottom() + 1 + margin};
}

constexpr int kTextMargin = QtTextStore::kTextMargin;

}  // namespace

QColor QtSurface::OutlineColor(int32_t outline) const {
  return common::ToQColor(outline == kColorFromForeground ? state_.Foreground : outline);
}

QRect QtSurface::OutlineRect(double x1, double y1, double x2, double y2) const {
  int left = Pixel(x1), top = Pixel(y1), right = Pixel(x2), bottom = Pixel(y2);
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (!state_.EndPointsIncluded) {
    // The right and bottom coordinates are left out.
    if (right == left || bottom == top) return {};
    --right;
    --bottom;
  }
  // An outline covering left..right is a QRect of width right - left (see the class comment).
  return QRect(left, top, right - left, bottom - top);
}

QPainter::CompositionMode QtSurface::Mix() const {
  return state_.Mix == MixMode::NotXor ? QPainter::RasterOp_NotSourceXorDestination
                                       : QPainter::CompositionMode_SourceOver;
}

QtSurface::BodyFill QtSurface::FillOf(int32_t outline, int32_t fill, int32_t fillStyle) const {
  BodyFill body;
  if (fill == kNoFill) return body;
  body.Active = true;
  body.Color = fill == kFillFromOutline ? OutlineColor(outline) : common::ToQColor(fill);
  body.Style = fillStyle >= kHatchHorizontal && fillStyle <= kHatchDiagonalCross ? fillStyle : kFillSolid;
  return body;
}

void QtSurface::PrepareOutline(int32_t outline, Qt::PenCapStyle cap) {
  QPen pen(OutlineColor(outline), std::max(state_.PenWidth, 1),
           state_.Pen == PenStyle::Dashed ? Qt::DashLine : Qt::SolidLine, cap, Qt::MiterJoin);
  painter_.setPen(pen);
  painter_.setBrush(Qt::NoBrush);
  // Dash gaps stay untouched; only hatch gaps take the background colour.
  painter_.setBackgroundMode(Qt::TransparentMode);
  painter_.setCompositionMode(Mix());
}

void QtSurface::SolidFill(const QColor& color) {
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(color);
  painter_.setBackgroundMode(Qt::TransparentMode);
  painter_.setCompositionMode(Mix());
}

// Hatches are written straight into the pixels: lines in the fill colour, gaps in the background
// colour or left untouched, both combined by the mix mode. mask (one byte per pixel of area, non-zero
// where the shape lies) limits the hatch to the shape; without it the whole area is hatched.
void QtSurface::HatchPixels(const QRect& area, const QColor& color, int32_t style, const uchar* mask,
                            qsizetype maskStride) {
  const uint32_t line = 0xFF000000u | color.rgb();
  const bool opaque = state_.Background != kTransparent;
  const uint32_t gap = common::PixelFromColorRef(opaque ? state_.Background : 0);
  const bool notXor = state_.Mix == MixMode::NotXor;
  for (const PixelRect& r : opClip_) {
    const QRect clipped = area & QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
      uint32_t* row = &pixels_.At(0, y);
      const uchar* maskRow = mask != nullptr ? mask + (y - area.top()) * maskStride - area.left() : nullptr;
      const uint32_t lineBits = HatchRow(style, y);
      for (int x = clipped.left(); x <= clipped.right(); ++x) {
        if (maskRow != nullptr && maskRow[x] == 0) continue;
        const bool onLine = ((lineBits >> (x & 7)) & 1u) != 0;
        if (!onLine && !opaque) continue;
        const uint32_t pen = onLine ? line : gap;
        row[x] = notXor ? (~(pen ^ row[x]) | 0xFF000000u) : pen;
      }
    }
  }
}

// A hatch of any shape: the shape is filled into an 8-bit coverage mask first.
void QtSurface::HatchShape(const QRect& bounds, const QColor& color, int32_t style,
                           const std::function<void(QPainter&)>& drawShape) {
  const QRect area = bounds & QRect(0, 0, pixels_.Width, pixels_.Height);
  if (area.isEmpty()) return;
  if (mask_.width() < area.width() || mask_.height() < area.height()) {
    mask_ =
        QImage(std::max(area.width(), mask_.width()), std::max(area.height(), mask_.height()), QImage::Format_Alpha8);
  }
  mask_.fill(0);
  {
    QPainter maskPainter(&mask_);
    maskPainter.setRenderHint(QPainter::Antialiasing, false);
    maskPainter.translate(-area.left(), -area.top());
    maskPainter.setPen(Qt::NoPen);
    maskPainter.setBrush(Qt::black);
    drawShape(maskPainter);
  }
  HatchPixels(area, color, style, mask_.constBits(), mask_.bytesPerLine());
}

void QtSurface::Box(double x1, double y1, double x2, double y2, int32_t outline, int32_t cornerFactor, int32_t fill,
                    int32_t fillStyle) {
  const QRect rect = OutlineRect(x1, y1, x2, y2);
  if (rect.isNull() && !state_.EndPointsIncluded) return;
  if (!Begin(Around(rect.adjusted(0, 0, 1, 1), PenMargin(std::max(state_.PenWidth, 1))))) return;
  const int32_t factor = std::clamp(cornerFactor, 0, 100);
  const int32_t smaller = std::min(rect.width(), rect.height()) + 1;
  const int32_t corner = static_cast<int32_t>(static_cast<int64_t>(factor) * smaller / 100);
  const BodyFill body = FillOf(outline, fill, fillStyle);
  if (corner == 0 && state_.Pen == PenStyle::Solid) {
    SquareBox(rect, OutlineColor(outline), body);
    return;
  }
  if (SpansApply() && RoundedBoxBySpans(rect, corner, outline, body)) return;
  // Qt takes corner radii; the corner ellipse is corner pixels wide and high.
  const double radius = corner / 2.0;
  auto draw = [&](QPainter& painter) {
    if (corner == 0) {
      painter.drawRect(rect);
    } else {
      painter.drawRoundedRect(QRectF(rect), radius, radius, Qt::AbsoluteSize);
    }
  };
  if (body.Active && body.Style != kFillSolid) {
    HatchShape(rect.adjusted(0, 0, 1, 1), body.Color, body.Style, draw);
  } else if (body.Active) {
    SolidFill(body.Color);
    WithPainter([&] { draw(painter_); });
  }
  PrepareOutline(outline, Qt::SquareCap);
  WithPainter([&] { draw(painter_); });
}

// A square-cornered box with a solid pen, drawn as filled rectangles that never overlap (so that a
// not-xor box drawn twice restores every pixel): the outline band of the pen's width centred on the
// edges, and the fill inside it.
void QtSurface::SquareBox(const QRect& rect, const QColor& outline, const BodyFill& body) {
  const int width = std::max(state_.PenWidth, 1);
  const int half = width / 2;
  const int left = rect.left(), top = rect.top();
  const int right = rect.left() + rect.width(), bottom = rect.top() + rect.height();  // inclusive
  const QRect outer(QPoint(left - half, top - half), QPoint(right - half + width - 1, bottom - half + width - 1));
  const QRect inner(QPoint(left - half + width, top - half + width), QPoint(right - half - 1, bottom - half - 1));
  const QPainter::CompositionMode mix = Mix();
  painter_.setCompositionMode(mix);
  if (body.Active && inner.isValid()) {
    if (body.Style == kFillSolid) {
      FillPixels(inner, body.Color);
    } else if (reference_) {
      HatchPixels(inner, body.Color, body.Style, nullptr, 0);
    } else {
      const SpanPen pen = HatchPen(body.Color, body.Style);
      for (const PixelRect& clip : opClip_) {
        PaintRect(pixels_, {inner.left(), inner.top(), inner.right() + 1, inner.bottom() + 1}, pen, clip);
      }
    }
  }
  painter_.setCompositionMode(mix);
  if (!inner.isValid()) {
    FillPixels(outer, outline);
    return;
  }
  FillPixels(QRect(QPoint(outer.left(), outer.top()), QPoint(outer.right(), inner.top() - 1)), outline);
  FillPixels(QRect(QPoint(outer.left(), inner.bottom() + 1), QPoint(outer.right(), outer.bottom())), outline);
  FillPixels(QRect(QPoint(outer.left(), inner.top()), QPoint(inner.left() - 1, inner.bottom())), outline);
  FillPixels(QRect(QPoint(inner.right() + 1, inner.top()), QPoint(outer.right(), inner.bottom())), outline);
}

// A filled rectangle in the mix mode: QPainter's fillRect, or the same pixels written directly.
void QtSurface::FillPixels(const QRect& rect, const QColor& color) {
  if (reference_) {
    painter_.fillRect(rect, color);
    return;
  }
  const SpanPen pen = SolidPen(color);
  for (const PixelRect& clip : opClip_) {
    PaintRect(pixels_, {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1}, pen, clip);
  }
}

// Shapes of solid pens wider than 1 pixel come from the span cache. Those are the canvas's items
// (drawn again at every repaint); 1-pixel and dashed outlines are grid lines and rubber bands, drawn
// once at each place, cheap for QPainter.
bool QtSurface::SpansApply() const { return !reference_ && state_.Pen == PenStyle::Solid && state_.PenWidth > 1; }

SpanPen QtSurface::SolidPen(const QColor& color) const {
  SpanPen pen;
  pen.Line = 0xFF000000u | color.rgb();
  pen.NotXor = state_.Mix == MixMode::NotXor;
  return pen;
}

SpanPen QtSurface::HatchPen(const QColor& color, int32_t style) const {
  SpanPen pen = SolidPen(color);
  pen.Style = style;
  pen.GapOpaque = state_.Background != kTransparent;
  pen.Gap = common::PixelFromColorRef(pen.GapOpaque ? state_.Background : 0);
  return pen;
}

namespace {

void BlackPen(QPainter& p, int width, Qt::PenCapStyle cap) {
  p.setPen(QPen(Qt::black, width, Qt::SolidLine, cap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
}

void BlackBrush(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
}

}  // namespace

void QtSurface::PaintBody(const std::vector<PixelSpan>* fill, const std::vector<PixelSpan>& outline, QPoint origin,
                          const BodyFill& body, const QRect& hatchArea, int32_t outlineColor) {
  for (const PixelRect& clip : opClip_) {
    if (body.Active && fill != nullptr) {
      if (body.Style != kFillSolid) {
        // The hatch keeps to the area the reference path masks it to.
        const PixelRect area{hatchArea.left(), hatchArea.top(), hatchArea.right() + 1, hatchArea.bottom() + 1};
        PaintSpans(pixels_, *fill, origin.x(), origin.y(), HatchPen(body.Color, body.Style), area.Intersected(clip));
      } else {
        PaintSpans(pixels_, *fill, origin.x(), origin.y(), SolidPen(body.Color), clip);
      }
    }
    PaintSpans(pixels_, outline, origin.x(), origin.y(), SolidPen(OutlineColor(outlineColor)), clip);
  }
}

bool QtSurface::RoundedBoxBySpans(const QRect& rect, int32_t corner, int32_t outline, const BodyFill& body) {
  const int pen = std::max(state_.PenWidth, 1);
  const double radius = corner / 2.0;
  auto draw = [&](QPainter& p) { p.drawRoundedRect(QRectF(rect), radius, radius, Qt::AbsoluteSize); };
  const std::vector<PixelSpan>* fill = nullptr;
  if (body.Active) {
    fill = shapes_.Spans(ShapeKey::Of('R', {rect.width(), rect.height(), corner}), rect.topLeft(),
                         rect.adjusted(-1, -1, 2, 2), BlackBrush, draw);
  }
  const int m = PenMargin(pen);
  const std::vector<PixelSpan>* line = shapes_.Spans(
      ShapeKey::Of('r', {rect.width(), rect.height(), corner, pen}), rect.topLeft(),
      rect.adjusted(-m, -m, m + 1, m + 1), [pen](QPainter& p) { BlackPen(p, pen, Qt::SquareCap); }, draw);
  // Both parts are asked for before either is drawn by QPainter, so both are kept when drawn again.
  if (line == nullptr || (body.Active && fill == nullptr)) return false;
  PaintBody(fill, *line, rect.topLeft(), body, rect.adjusted(0, 0, 1, 1), outline);
  return true;
}

bool QtSurface::EllipseBySpans(const QRect& rect, int32_t outline, const BodyFill& body) {
  const int pen = std::max(state_.PenWidth, 1);
  auto draw = [&](QPainter& p) { p.drawEllipse(rect); };
  const std::vector<PixelSpan>* fill = nullptr;
  if (body.Active) {
    fill = shapes_.Spans(ShapeKey::Of('E', {rect.width(), rect.height()}), rect.topLeft(), rect.adjusted(-1, -1, 2, 2),
                         BlackBrush, draw);
  }
  const int m = PenMargin(pen);
  const std::vector<PixelSpan>* line = shapes_.Spans(
      ShapeKey::Of('e', {rect.width(), rect.height(), pen}), rect.topLeft(), rect.adjusted(-m, -m, m + 1, m + 1),
      [pen](QPainter& p) { BlackPen(p, pen, Qt::SquareCap); }, draw);
  // Both parts are asked for before either is drawn by QPainter, so both are kept when drawn again.
  if (line == nullptr || (body.Active && fill == nullptr)) return false;
  PaintBody(fill, *line, rect.topLeft(), body, rect.adjusted(0, 0, 1, 1), outline);
  return true;
}

bool QtSurface::PolygonBySpans(const QPolygon& polygon, int32_t outline, const BodyFill& body) {
  const QRect box = polygon.boundingRect();
  const int pen = std::max(state_.PenWidth, 1);
  // Turned boxes have four corners; other polygons are left to QPainter.
  if (polygon.size() > 4) return false;
  ShapeKey key = ShapeKey::Of('P', {static_cast<int32_t>(polygon.size())});
  const QPoint origin = box.topLeft();
  for (qsizetype i = 0; i < polygon.size(); ++i) {
    key.Values[static_cast<std::size_t>(2 + 2 * i)] = polygon[i].x() - origin.x();
    key.Values[static_cast<std::size_t>(3 + 2 * i)] = polygon[i].y() - origin.y();
  }
  auto draw = [&](QPainter& p) { p.drawPolygon(polygon, Qt::WindingFill); };
  const std::vector<PixelSpan>* fill = nullptr;
  if (body.Active) {
    fill = shapes_.Spans(key, origin, box.adjusted(-1, -1, 1, 1), BlackBrush, draw);
  }
  key.Values[0] = 'p';
  key.Values[10] = pen;
  const int m = PenMargin(pen);
  const std::vector<PixelSpan>* line = shapes_.Spans(
      key, origin, box.adjusted(-m, -m, m, m), [pen](QPainter& p) { BlackPen(p, pen, Qt::SquareCap); }, draw);
  // Both parts are asked for before either is drawn by QPainter, so both are kept when drawn again.
  if (line == nullptr || (body.Active && fill == nullptr)) return false;
  PaintBody(fill, *line, origin, body, box.adjusted(0, 0, 1, 1), outline);
  return true;
}

bool QtSurface::LineBySpans(const QPoint& from, const QPoint& to, int32_t color, Qt::PenCapStyle cap) {
  const int pen = std::max(state_.PenWidth, 1);
  const int m = PenMargin(pen);
  const QRect box = QRect(from, to).normalized();
  const std::vector<PixelSpan>* line = shapes_.Spans(
      ShapeKey::Of('L', {to.x() - from.x(), to.y() - from.y(), pen, static_cast<int>(cap)}), from,
      box.adjusted(-m, -m, m, m), [pen, cap](QPainter& p) { BlackPen(p, pen, cap); },
      [&](QPainter& p) { p.drawLine(from, to); });
  if (line == nullptr) return false;
  const SpanPen spanPen = SolidPen(OutlineColor(color));
  for (const PixelRect& clip : opClip_) PaintSpans(pixels_, *line, from.x(), from.y(), spanPen, clip);
  return true;
}

void QtSurface::Ellipse(double x1, double y1, double x2, double y2, int32_t outline, int32_t fill, int32_t fillStyle) {
  const QRect rect = OutlineRect(x1, y1, x2, y2);
  if (rect.isNull() && !state_.EndPointsIncluded) return;
  if (!Begin(Around(rect.adjusted(0, 0, 1, 1), PenMargin(std::max(state_.PenWidth, 1))))) return;
  const BodyFill body = FillOf(outline, fill, fillStyle);
  if (SpansApply() && EllipseBySpans(rect, outline, body)) return;
  if (body.Active && body.Style != kFillSolid) {
    HatchShape(rect.adjusted(0, 0, 1, 1), body.Color, body.Style, [&](QPainter& p) { p.drawEllipse(rect); });
  } else if (body.Active) {
    SolidFill(body.Color);
    WithPainter([&] { painter_.drawEllipse(rect); });
  }
  PrepareOutline(outline, Qt::SquareCap);
  WithPainter([&] { painter_.drawEllipse(rect); });
}

void QtSurface::Polygon(std::span<const SurfacePoint> points, int32_t outline, int32_t fill, int32_t fillStyle) {
  if (points.empty()) return;
  QPolygon polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const SurfacePoint& p : points) polygon << QPoint(Pixel(p.x), Pixel(p.y));
  if (!Begin(Around(polygon.boundingRect(), PenMargin(std::max(state_.PenWidth, 1))))) return;
  const BodyFill body = FillOf(outline, fill, fillStyle);
  if (SpansApply() && PolygonBySpans(polygon, outline, body)) return;
  if (body.Active && body.Style != kFillSolid) {
    HatchShape(polygon.boundingRect().adjusted(0, 0, 1, 1), body.Color, body.Style,
               [&](QPainter& p) { p.drawPolygon(polygon, Qt::WindingFill); });
  } else if (body.Active) {
    SolidFill(body.Color);
    WithPainter([&] { painter_.drawPolygon(polygon, Qt::WindingFill); });
  }
  PrepareOutline(outline, Qt::SquareCap);
  WithPainter([&] { painter_.drawPolygon(polygon, Qt::WindingFill); });
}

void QtSurface::Line(double x1, double y1, double x2, double y2, int32_t color) {
  const QPoint from(Pixel(x1), Pixel(y1));
  QPoint to(Pixel(x2), Pixel(y2));
  if (!state_.EndPointsIncluded && from == to) return;
  // Wide lines end in round caps, as wide pens do on the platforms the layouts come from; a 1-pixel
  // line with a square cap covers exactly its two end points.
  const Qt::PenCapStyle cap = state_.PenWidth > 1 ? Qt::RoundCap : Qt::SquareCap;
  if (!state_.EndPointsIncluded) {
    // Stop one pixel short of the end point along the major axis.
    const QPoint d = to - from;
    if (std::abs(d.x()) >= std::abs(d.y())) {
      to.rx() -= d.x() > 0 ? 1 : -1;
    } else {
      to.ry() -= d.y() > 0 ? 1 : -1;
    }
  }
  if (!Begin(Around(QRect(from, to).normalized(), PenMargin(std::max(state_.PenWidth, 1))))) return;
  if (SpansApply() && LineBySpans(from, to, color, cap)) return;
  PrepareOutline(color, cap);
  WithPainter([&] { painter_.drawLine(from, to); });
}

void QtSurface::Text(std::string_view utf8) {
  const int x = Pixel(state_.TextPosition.x);
  const int y = Pixel(state_.TextPosition.y);
  const int height = metrics_.height();
  const bool turned = state_.Font == SurfaceFont::Turned;
  // Where the text can draw, from its measured width (its laid-out width is the same).
  const auto measured = static_cast<int>(std::ceil(MeasureText(utf8).Width));
  const PixelRect cell = turned ? PixelRect{x, y - measured, x + height, y} : PixelRect{x, y, x + measured, y + height};
  const PixelRect reach{cell.Left - kTextMargin, cell.Top - kTextMargin, cell.Right + kTextMargin,
                        cell.Bottom + kTextMargin};
  const bool opaque = state_.Background != kTransparent;
  if (state_.Font != SurfaceFont::None && !utf8.empty() && Begin(reach)) {
    const TextCoverage* coverage = reference_ || opaque ? nullptr : texts_.Coverage(utf8, turned);
    if (coverage != nullptr) {
      const uint32_t color = 0xFF000000u | common::ToQColor(state_.Foreground).rgb();
      for (const PixelRect& clip : opClip_) WriteCoverage(pixels_, *coverage, x, y, color, clip);
      state_.TextPosition = {0, static_cast<double>(y + height)};
      return;
    }
    // The reference painting writes turned texts from their unturned layout, as the surface first did.
    const QStaticText& text = texts_.LaidOut(utf8, turned && !reference_);
    const int width = static_cast<int>(std::ceil(text.size().width()));
    // The turned font reads bottom to top: its text cell lies in the column x .. x + height.
    const bool visible = turned ? x < pixels_.Width && y - width < pixels_.Height && x + height > 0 && y > 0
                                : x < pixels_.Width && y < pixels_.Height && x + width > 0 && y + height > 0;
    if (visible && opClipped_) {
      // Written unclipped on an image that maps the pixels it reaches, of which those inside the
      // clip are copied there and back: QPainter sets up a clip of the whole surface's height for
      // every glyph it blends under a clip rectangle, which costs more than the text.
      const PixelRect area = reach.Intersected(Whole());
      QPainter& painter = TextScratch(area.Right - area.Left, area.Bottom - area.Top);
      uchar* const scratchBits = textScratch_.bits();
      const qsizetype scratchStride = textScratch_.bytesPerLine();
      auto copy = [&](bool back) {
        for (const PixelRect& clip : opClip_) {
          const PixelRect r = clip.Intersected(area);
          const auto bytes = static_cast<std::size_t>(r.Right - r.Left) * sizeof(uint32_t);
          for (int32_t row = r.Top; row < r.Bottom; ++row) {
            uint32_t* scratch =
                reinterpret_cast<uint32_t*>(scratchBits + (row - area.Top) * scratchStride) + (r.Left - area.Left);
            uint32_t* surface = &pixels_.At(r.Left, row);
            std::memcpy(back ? surface : scratch, back ? scratch : surface, bytes);
          }
        }
      };
      copy(false);
      WriteText(painter, text, x - area.Left, y - area.Top, width, turned, opaque);
      copy(true);
    } else if (visible) {
      DropPainterClip();
      WriteText(painter_, text, x, y, width, turned, opaque);
    }
  }
  state_.TextPosition = {0, static_cast<double>(y + height)};
}

void QtSurface::WriteText(QPainter& painter, const QStaticText& text, int x, int y, int width, bool turned,
                          bool opaque) {
  const int height = metrics_.height();
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setPen(common::ToQColor(state_.Foreground));
  painter.setBrush(Qt::NoBrush);
  if (turned) {
    // The turned font reads bottom to top: its text cell lies in the column x .. x + height.
    painter.translate(x, y);
    painter.rotate(-90);
    if (opaque) painter.fillRect(0, 0, width, height, common::ToQColor(state_.Background));
    painter.drawStaticText(0, 0, text);
    painter.resetTransform();
  } else {
    if (opaque) painter.fillRect(x, y, width, height, common::ToQColor(state_.Background));
    painter.drawStaticText(x, y, text);
  }
}

QPainter& QtSurface::TextScratch(int width, int height) {
  if (textScratch_.width() < width || textScratch_.height() < height) {
    if (textPainter_.isActive()) textPainter_.end();
    textScratch_ =
        QImage(std::max(width, textScratch_.width()), std::max(height, textScratch_.height()), QImage::Format_RGB32);
    textPainter_.begin(&textScratch_);
    textPainter_.setRenderHint(QPainter::Antialiasing, false);
    textPainter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    textPainter_.setFont(CanvasFont());
  }
  return textPainter_;
}

TextExtent QtSurface::MeasureText(std::string_view utf8) const {
  return reference_ ? texts_.Measure(utf8) : texts_.Extent(utf8);
}

int32_t QtSurface::LineHeight() const { return metrics_.height(); }

void QtSurface::DrawPicture(const Picture& picture, double x, double y, double width, double height) {
  const auto* qtPicture = dynamic_cast<const QtPicture*>(&picture);
  if (qtPicture == nullptr || !(width > 0) || !(height > 0)) return;
  if (x > pixels_.Width || y > pixels_.Height || x + width < 0 || y + height < 0) return;
  const double limit = kCoordinateLimit;
  auto edge = [limit](double v) { return static_cast<int32_t>(std::clamp(v, -limit, limit)); };
  if (!Begin({edge(std::floor(x)) - 1, edge(std::floor(y)) - 1, edge(std::ceil(x + width)) + 2,
              edge(std::ceil(y + height)) + 2})) {
    return;
  }
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  const QSize size(Pixel(width), Pixel(height));
  const QImage& scaled = qtPicture->ScaledTo(size);
  WithPainter([&] {
    if (!scaled.isNull()) {
      painter_.drawImage(QPointF(x, y), scaled);
    } else {
      painter_.drawImage(QRectF(x, y, width, height), qtPicture->Image());
    }
  });
}

}  // namespace editor
