#pragma once
// A drawing surface for the fuzz targets: it draws nothing, but stops the run when a painter hands it
// a coordinate that is not a finite number, which would mean a division by zero or an overflow
// upstream.

#include <cmath>
#include <cstdlib>
#include <span>

#include "common/pixel_image.h"
#include "editor/canvas/surface.h"

namespace fuzz {

class CheckingSurface : public editor::Surface {
 public:
  CheckingSurface(int32_t width, int32_t height) : pixels_(width, height) {}

  int32_t Width() const override { return pixels_.Width; }
  int32_t Height() const override { return pixels_.Height; }
  const common::PixelImage& Pixels() const override { return pixels_; }
  void Clear(int32_t) override {}
  void CopyImage(const common::PixelImage&) override {}
  void Box(double x1, double y1, double x2, double y2, int32_t, int32_t, int32_t, int32_t) override {
    Check({x1, y1, x2, y2});
  }
  void Ellipse(double x1, double y1, double x2, double y2, int32_t, int32_t, int32_t) override {
    Check({x1, y1, x2, y2});
  }
  void Polygon(std::span<const editor::SurfacePoint> points, int32_t, int32_t, int32_t) override {
    for (const auto& p : points) Check({p.x, p.y});
  }
  void Line(double x1, double y1, double x2, double y2, int32_t) override { Check({x1, y1, x2, y2}); }
  void Text(std::string_view) override { Check({State().TextPosition.x, State().TextPosition.y}); }
  editor::TextExtent MeasureText(std::string_view utf8) const override {
    return {static_cast<double>(utf8.size()) * 7.0, 13.0};
  }
  int32_t LineHeight() const override { return 13; }
  void DrawPicture(const editor::Picture&, double x, double y, double w, double h) override { Check({x, y, w, h}); }

 private:
  static void Check(std::initializer_list<double> values) {
    for (double v : values)
      if (!std::isfinite(v)) std::abort();
  }
  common::PixelImage pixels_;
};

}  // namespace fuzz
