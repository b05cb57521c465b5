#pragma once
// A drawing surface that paints vector graphics with a QPainter on any paint device: a printer's page,
// a QPdfWriter, a QSvgGenerator. Shapes, lines, texts and pictures are drawn as what they are, at
// the exact places their canvas coordinates map to (no rounding to pixels, no end-point widening),
// hatches as line segments cut to the shape, so that a file holds real shapes a vector program can
// take apart. It keeps no pixels: Pixels() is empty.

#include <QFont>
#include <QPainter>
#include <QPointF>

#include <vector>

#include "common/pixel_image.h"
#include "editor/canvas/surface.h"
#include "editor/canvas/vector_output.h"

namespace editor {

class QtVectorSurface final : public Surface {
 public:
  // Draws with painter, whose device has unitsPerMm device units a millimetre, the mapping's region
  // landing with its top-left corner at origin (device units); clipped to the region when clip is on.
  // The painter's state is saved here and restored when the surface goes.
  QtVectorSurface(QPainter& painter, const VectorMapping& mapping, double unitsPerMm, QPointF origin, bool clip);
  ~QtVectorSurface() override;
  QtVectorSurface(const QtVectorSurface&) = delete;
  QtVectorSurface& operator=(const QtVectorSurface&) = delete;

  int32_t Width() const override;
  int32_t Height() const override;
  const common::PixelImage& Pixels() const override;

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
  QPointF Map(double x, double y) const;
  QRectF MapRect(double x1, double y1, double x2, double y2) const;
  QColor Outline(int32_t outline) const;
  QPen ShapePen(const QColor& color) const;
  // Draws the body drawBody paints with the outline pen and the fill, then the hatch lines of
  // fillStyle inside outlinePolygon (canvas coordinates) when the fill is a hatch.
  void Body(int32_t outline, int32_t fill, int32_t fillStyle, const std::vector<SurfacePoint>& hatchOutline,
            const std::function<void()>& drawBody);

  QPainter& painter_;
  VectorMapping mapping_;
  QPointF origin_;
  double scale_;     // device units per canvas unit
  double penUnit_;   // device units per pen pixel
  double textUnit_;  // device units per font pixel
  QFont font_;       // the canvas font at the device's size
};

}  // namespace editor
