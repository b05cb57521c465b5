#pragma once
// The drawing surface of the canvas on Qt: a QImage (Format_RGB32) over the surface's own pixel
// buffer, painted with one QPainter that lives as long as the surface, antialiasing off. The canvas
// fonts are "Tahoma" 10 pt, loaded from the program's fonts folder or Wine's fonts when the system
// does not have it, else the platform's sans-serif font.

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStaticText>

#include <functional>
#include <string>
#include <unordered_map>

#include "common/pixel_image.h"
#include "editor/canvas/surface.h"

namespace editor {

// The canvas font ("Tahoma" 10 pt regular at the canvas's 96 pixels per inch, 13 pixels high). Needs
// a QGuiApplication; the font files are registered on the first call.
const QFont& CanvasFont();

class QtSurface final : public Surface {
 public:
  QtSurface(int32_t width, int32_t height);
  ~QtSurface() override;
  QtSurface(const QtSurface&) = delete;
  QtSurface& operator=(const QtSurface&) = delete;

  int32_t Width() const override { return pixels_.Width; }
  int32_t Height() const override { return pixels_.Height; }
  const common::PixelImage& Pixels() const override { return pixels_; }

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

 private:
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

  // The laid-out text of utf8 in the canvas font, from the cache.
  const QStaticText& StaticText(std::string_view utf8);
  static constexpr std::size_t kTextsKept = 4096;

  common::PixelImage pixels_;
  QImage image_;
  QPainter painter_;
  QImage mask_;             // coverage of the shape being hatched, reused between fills
  QFontMetrics metrics_;    // of the canvas font, for placing text
  QFontMetricsF metricsF_;  // the same unrounded, for measuring it
  std::unordered_map<std::string, QStaticText> texts_;
};

}  // namespace editor
