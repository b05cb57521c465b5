#pragma once
// The drawing surface of the canvas on Qt: a QImage (Format_RGB32) over the surface's own pixel
// buffer, painted with one QPainter that lives as long as the surface, antialiasing off. Texts are
// written in the canvas font (qt_text_store.h).

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QStaticText>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "common/pixel_image.h"
#include "editor/canvas/span_painting.h"
#include "editor/canvas/surface.h"
#include "editor/shell/qt/qt_shape_cache.h"
#include "editor/shell/qt/qt_text_store.h"

namespace editor {

class QtSurface final : public Surface {
 public:
  QtSurface(int32_t width, int32_t height);
  ~QtSurface() override;
  QtSurface(const QtSurface&) = delete;
  QtSurface& operator=(const QtSurface&) = delete;

  int32_t Width() const override { return pixels_.Width; }
  int32_t Height() const override { return pixels_.Height; }
  const common::PixelImage& Pixels() const override { return pixels_; }

  // With reference painting on, every shape is rasterised by QPainter each time it is drawn and every
  // fill goes through QPainter, as the surface first painted; with it off (the default) square boxes
  // and hatches are span fills, other shapes come from the span cache and laid-out texts are kept per
  // direction. Both give the same pixels; the surface tests compare them.
  // The reference painting draws everything, ignoring clips (it supports none).
  void SetReferencePainting(bool on) { reference_ = on; }

  // A read-only QImage over the pixels, without copying them, for showing the surface on screen. It
  // is valid while the surface lives and shows later drawing too.
  QImage View() const;

  void Clear(int32_t color) override;
  void CopyImage(const common::PixelImage& source) override;
  void Box(double x1, double y1, double x2, double y2, int32_t outline, int32_t cornerFactor, int32_t fill,
           int32_t fillStyle) override;
  void Ellipse(double x1, double y1, double x2, double y2, int32_t outline, int32_t fill, int32_t fillStyle) override;
  void Polygon(std::span<const SurfacePoint> points, int32_t outline, int32_t fill, int32_t fillStyle) override;
  void Line(double x1, double y1, double x2, double y2, int32_t color) override;
  void Text(std::string_view utf8) override;
  TextExtent MeasureText(std::string_view utf8) const override;
  int32_t LineHeight() const override;
  void DrawPicture(const Picture& picture, double x, double y, double width, double height) override;

  bool SupportsClip() const override { return !reference_; }
  void SetClip(std::span<const PixelRect> rects) override;
  void ClearClip() override;
  PixelRect TakeDrawnBounds() override;

 private:
  PixelRect Whole() const { return ImageRect(pixels_); }
  // Starts an operation that draws inside bounds (or less): notes them for TakeDrawnBounds and sets
  // opClip_ to the parts of the clip the operation reaches. False when it can draw nothing.
  bool Begin(const PixelRect& bounds);
  // Runs draw, which paints with painter_, limited to the clip of the current operation.
  void WithPainter(const std::function<void()>& draw);
  void DropPainterClip();  // the painter draws unclipped from here on
  // The rectangle a box or ellipse from (x1, y1) to (x2, y2) outlines, after rounding, ordering and
  // the end-points-included rule; empty when nothing is to be drawn.
  QRect OutlineRect(double x1, double y1, double x2, double y2) const;
  struct BodyFill {
    bool Active = false;
    QColor Color;
    int32_t Style = kFillSolid;
  };
  BodyFill FillOf(int32_t outline, int32_t fill, int32_t fillStyle) const;
  QPainter::CompositionMode Mix() const;
  QColor OutlineColor(int32_t outline) const;
  // Set the painter for one shape's outline or solid fill, from the drawing state.
  void PrepareOutline(int32_t outline, Qt::PenCapStyle cap);
  void SolidFill(const QColor& color);
  void SquareBox(const QRect& rect, const QColor& outline, const BodyFill& body);
  void HatchPixels(const QRect& area, const QColor& color, int32_t style, const uchar* mask, qsizetype maskStride);
  void HatchShape(const QRect& bounds, const QColor& color, int32_t style,
                  const std::function<void(QPainter&)>& drawShape);

  // The fast paths: false when the shape is left to QPainter (too large for the span cache).
  bool RoundedBoxBySpans(const QRect& rect, int32_t corner, int32_t outline, const BodyFill& body);
  bool EllipseBySpans(const QRect& rect, int32_t outline, const BodyFill& body);
  bool PolygonBySpans(const QPolygon& polygon, int32_t outline, const BodyFill& body);
  bool LineBySpans(const QPoint& from, const QPoint& to, int32_t color, Qt::PenCapStyle cap);
  // Paints a shape's fill spans and outline spans, both relative to origin; a hatch stays inside hatchArea.
  void PaintBody(const std::vector<PixelSpan>* fill, const std::vector<PixelSpan>& outline, QPoint origin,
                 const BodyFill& body, const QRect& hatchArea, int32_t outlineColor);
  bool SpansApply() const;
  SpanPen SolidPen(const QColor& color) const;
  SpanPen HatchPen(const QColor& color, int32_t style) const;
  void FillPixels(const QRect& rect, const QColor& color);

  // Writes text with its origin at (x, y) of painter's device (over its cell in the background
  // colour when opaque), from the drawing state.
  void WriteText(QPainter& painter, const QStaticText& text, int x, int y, int width, bool turned, bool opaque);
  // The painter of an image of at least width x height pixels that clipped texts are written on.
  QPainter& TextScratch(int width, int height);

  common::PixelImage pixels_;
  QImage image_;
  QPainter painter_;
  QImage textScratch_;
  QPainter textPainter_;       // on textScratch_
  QImage mask_;                // coverage of the shape being hatched, reused between fills
  QFontMetrics metrics_;       // of the canvas font, for placing text
  mutable QtTextStore texts_;  // measuring a text keeps it
  bool reference_ = false;
  QtShapeCache shapes_;
  bool clipped_ = false;
  std::vector<PixelRect> clip_;           // disjoint
  PixelRect clipBox_;                     // holds all of clip_
  std::vector<PixelRect> opClip_;         // where the current operation may draw: the whole surface, or clip rects
  bool opClipped_ = false;                // opClip_ holds clip rects
  std::optional<PixelRect> painterClip_;  // the painter's clip rectangle, if it has one
  PixelRect drawn_;                       // for TakeDrawnBounds
};

}  // namespace editor
