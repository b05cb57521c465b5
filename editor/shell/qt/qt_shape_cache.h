#pragma once
// The pixels QPainter covers for a shape (an ellipse, a rounded box, a polygon, a wide line, filled
// or outlined, aliased), kept as spans. QPainter's path rasteriser spends tens of microseconds on a
// rounded box or a thick ellipse outline, and a repaint draws the same shapes again and again, so a
// shape drawn a second time is rasterised by QPainter into a scratch image of the surface's size, at
// the surface's own coordinates, and painted from its spans from then on, wherever it lies.
//
// A shape moved by whole pixels is not always the same pattern moved: QPainter works in floating
// point on surface coordinates, and where a curve's edge passes exactly through pixel centres its
// rounding decides, which depends on the binary exponent of the coordinates. Moved within the same
// power-of-two range of x and of y (512 to 1023, 1024 to 2047, ...) a shape covers the same pattern,
// so a shape is kept for the ranges its bounds lie in; where its bounds cross a power of two or the
// surface's edge, it is kept for its exact place on that axis. (Measured on a million random shapes
// and places: the pattern moved within its ranges was QPainter's every time; moved across them, a
// rounded box's outline differed in about one place in seventy.)

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "editor/canvas/span_painting.h"

namespace editor {

// The name of a shape in the cache: its kind and the numbers that fix its pixels relative to its
// origin (size, corners, pen), then where it lies as far as its pixels depend on it.
struct ShapeKey {
  static constexpr std::size_t kMostNumbers = 11;
  static constexpr std::size_t kPlace = kMostNumbers + 1;  // the first of the four place values
  std::array<int32_t, kPlace + 4> Values{};                // the kind, then the numbers, zeros after them, the place

  // numbers must hold at most kMostNumbers values.
  static ShapeKey Of(char kind, std::initializer_list<int32_t> numbers);
  bool operator==(const ShapeKey&) const = default;
};

struct ShapeKeyHash {
  std::size_t operator()(const ShapeKey& key) const noexcept;
};

class QtShapeCache {
 public:
  // Shapes larger than this on a side are drawn by QPainter directly: their pixels outweigh the cost
  // of rasterising them.
  static constexpr int kLargestSide = 2048;
  // Spans of the shapes drawn lately (12 bytes each): when the newer of the two generations of the
  // cache holds more, the older one is dropped. A shape found in the older one moves to the newer.
  static constexpr std::size_t kSpansPerGeneration = std::size_t{1} << 21;
  // Shapes remembered as asked for once, before that record starts again.
  static constexpr std::size_t kSeenKept = std::size_t{1} << 18;

  // Draws one shape on painter, whose pen and brush are already set.
  using DrawShape = std::function<void(QPainter& painter)>;
  // Sets painter's pen and brush for the shape (in black, on the scratch image's white).
  using PreparePainter = std::function<void(QPainter& painter)>;

  // For a surface of size (the scratch image has the same size, so that QPainter clips a shape at
  // the same edges). Nothing is allocated before the first shape.
  explicit QtShapeCache(QSize size) : size_(size) {}
  QtShapeCache(const QtShapeCache&) = delete;
  QtShapeCache& operator=(const QtShapeCache&) = delete;
  ~QtShapeCache();

  // The spans of the shape named key (which must describe the shape relative to origin, its pen and
  // brush completely) drawn with its origin at origin, relative to origin; bounds (in surface
  // coordinates) holds every pixel the shape can cover. Returns nullptr, and the caller draws the
  // shape with QPainter, the first time a shape is asked for in its place ranges (most shapes of a
  // first paint are not drawn again), when bounds is too large, or when the shape reaches past it.
  // The second time, the shape is rasterised and kept.
  const std::vector<PixelSpan>* Spans(ShapeKey key, QPoint origin, const QRect& bounds, const PreparePainter& prepare,
                                      const DrawShape& draw);

 private:
  using Generation = std::unordered_map<ShapeKey, std::vector<PixelSpan>, ShapeKeyHash>;
  const std::vector<PixelSpan>* Keep(const ShapeKey& key, std::vector<PixelSpan> spans);

  QSize size_;
  Generation newer_;
  Generation older_;
  std::size_t newerSpans_ = 0;
  std::unordered_set<ShapeKey, ShapeKeyHash> seenOnce_;
  QImage scratch_;  // white between uses
  QPainter painter_;
};

}  // namespace editor
