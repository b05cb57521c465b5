/*
 * Copies a rectangle of a surface's pixels row by row into an image prefilled with opaque black,
 * which stays wherever the rectangle leaves the surface.
 */
#include "editor/canvas/surface.h"

#include <algorithm>

namespace editor {

common::PixelImage ReadPixels(const Surface& surface, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return {};
  common::PixelImage out(width, height, 0xFF000000u);
  const common::PixelImage& source = surface.Pixels();
  const int32_t fromX = std::max(x, 0);
  const int32_t toX = std::min(x + width, source.Width);  // exclusive
  // With x = -5 and width 3, fromX is 0 and toX -2: no column to copy.
  if (fromX >= toX) return out;
  for (int32_t row = 0; row < height; ++row) {
    const int32_t sourceY = y + row;
    if (sourceY < 0 || sourceY >= source.Height) continue;
    const auto begin = source.Pixels.begin() + (static_cast<std::ptrdiff_t>(sourceY) * source.Width + fromX);
    // With x = -3 the copy starts at column 3 of out.
    std::copy(begin, begin + (toX - fromX), &out.At(fromX - x, row));
  }
  return out;
}

}  // namespace editor
