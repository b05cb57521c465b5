#pragma once
// The three drawing operations of the viewer's frame, on our own 32-bit frame buffer: fill it, draw
// a filled circle, draw a triangle filled or as an outline. Whole pixels, no anti-aliasing, and
// everything clipped to the buffer, so any coordinates are safe.
//
// Pixel (x, y) is the square from (x, y) to (x + 1, y + 1); a corner at (x, y) is that pixel. A
// filled triangle covers the pixels inside it by the top-left rule, so triangles that share an edge
// cover each of its pixels exactly once. Outline edges run from one corner up to (not including) the
// next, so a closed outline sets every pixel of its path once.

#include <cstdint>

#include "common/pixel_image.h"
#include "viewer/render/view_state.h"

namespace viewer {

// Coordinates are clamped to this range before drawing so edge arithmetic cannot overflow; only a
// corner hundreds of millions of pixels outside the frame moves, and it stays far outside it.
inline constexpr int32_t PixelLimit = 1 << 28;

// The whole pixel for a drawing-area position (round to nearest, halves to even, then clamped to
// +-PixelLimit); {NoPixel, 0} when the position is not a finite number.
PixelPoint ToPixel(float x, float y);

void FillFrame(common::PixelImage& frame, uint32_t pixel);

// The circle inscribed in the square of pixels from (x - radius, y - radius) up to, not including,
// (x + radius, y + radius): radius 1 is 2 pixels across, 10 is 20. Nothing for a radius below 1.
void FillCircle(common::PixelImage& frame, int32_t x, int32_t y, int32_t radius, uint32_t pixel);

// The inside of triangle a, b, c (either winding). A triangle with no area fills nothing.
void FillTriangle(common::PixelImage& frame, PixelPoint a, PixelPoint b, PixelPoint c, uint32_t pixel);

// The one-pixel path from a up to, not including, b.
void DrawLine(common::PixelImage& frame, PixelPoint a, PixelPoint b, uint32_t pixel);

// The closed outline a-b-c-a; three equal corners set their one pixel.
void DrawTriangleOutline(common::PixelImage& frame, PixelPoint a, PixelPoint b, PixelPoint c, uint32_t pixel);

}  // namespace viewer
