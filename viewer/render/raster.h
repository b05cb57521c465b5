#pragma once
// The three drawing operations of the viewer's frame, on our own 32-bit frame buffer: fill it, draw
// a filled circle, draw a triangle filled or as an outline. Whole pixels, no anti-aliasing, and
// everything clipped to the buffer, so any coordinates are safe.
//
// Pixel (x, y) is the square from (x, y) to (x + 1, y + 1); a corner at (x, y) is that pixel. A
// filled triangle covers the pixels inside it by the top-left rule, so triangles that share an edge
// cover each of its pixels exactly once. Outline edges run from one corner up to (not including) the
// next, so a closed outline sets every pixel of its path once.

#include <cmath>
#include <cstdint>

#include "common/pixel_image.h"
#include "viewer/render/view_state.h"

namespace viewer {

// Coordinates are clamped to this range before drawing so edge arithmetic cannot overflow; only a
// corner hundreds of millions of pixels outside the frame moves, and it stays far outside it.
inline constexpr int32_t kPixelLimit = 1 << 28;

// v rounded to the nearest whole number, halves to even, as a double (NaN and infinities pass
// through). Adding and taking away 1.5 x 2^52 leaves no fraction bits, so the hardware's own
// round-to-nearest-even does the rounding; values that large are whole already.
inline double RoundToEven(double v) {
  constexpr double kMagic = 6755399441055744.0;                        // 1.5 x 2^52
  if (!(v > -2251799813685248.0 && v < 2251799813685248.0)) return v;  // |v| >= 2^51 (or NaN)
  return (v + kMagic) - kMagic;  // IEEE arithmetic: the compiler may not fold this without fast-math
}

// A finite drawing-area coordinate as a whole pixel: clamped to +-kPixelLimit, then rounded to the
// nearest whole number, halves to even (whole numbers in that range are exact, so the order of the
// two does not matter).
inline int32_t PixelCoordinate(float v) {
  constexpr double kLimit = kPixelLimit;
  constexpr double kMagic = 6755399441055744.0;  // 1.5 x 2^52: see RoundToEven
  const double d = static_cast<double>(v);
  const double clamped = d < -kLimit ? -kLimit : (d > kLimit ? kLimit : d);
  return static_cast<int32_t>((clamped + kMagic) - kMagic);
}

// The whole pixel for a drawing-area position (round to nearest, halves to even, then clamped to
// +-kPixelLimit); {kNoPixel, 0} when the position is not a finite number. Called for every corner of
// every triangle, so it is inline.
inline PixelPoint ToPixel(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return PixelPoint{kNoPixel, 0};
  return PixelPoint{PixelCoordinate(x), PixelCoordinate(y)};
}

void FillFrame(common::PixelImage& frame, uint32_t pixel);

// The part of the frame a drawing call may change: columns X0 to X1 - 1, rows Y0 to Y1 - 1, inside the
// frame. Drawing a frame in bands of rows with the same calls sets exactly the pixels one call on the
// whole frame would.
struct ClipRect {
  int32_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};
inline ClipRect WholeFrame(const common::PixelImage& frame) { return ClipRect{0, 0, frame.Width, frame.Height}; }

// The circle inscribed in the square of pixels from (x - radius, y - radius) up to, not including,
// (x + radius, y + radius): radius 1 is 2 pixels across, 10 is 20. Nothing for a radius below 1.
void FillCircle(common::PixelImage& frame, int32_t x, int32_t y, int32_t radius, uint32_t pixel);

// The inside of triangle a, b, c (either winding). A triangle with no area fills nothing.
void FillTriangle(common::PixelImage& frame, const ClipRect& clip, PixelPoint a, PixelPoint b, PixelPoint c,
                  uint32_t pixel);
inline void FillTriangle(common::PixelImage& frame, PixelPoint a, PixelPoint b, PixelPoint c, uint32_t pixel) {
  FillTriangle(frame, WholeFrame(frame), a, b, c, pixel);
}

// The one-pixel path from a up to, not including, b.
void DrawLine(common::PixelImage& frame, const ClipRect& clip, PixelPoint a, PixelPoint b, uint32_t pixel);
inline void DrawLine(common::PixelImage& frame, PixelPoint a, PixelPoint b, uint32_t pixel) {
  DrawLine(frame, WholeFrame(frame), a, b, pixel);
}

// The closed outline a-b-c-a; three equal corners set their one pixel.
void DrawTriangleOutline(common::PixelImage& frame, const ClipRect& clip, PixelPoint a, PixelPoint b, PixelPoint c,
                         uint32_t pixel);
inline void DrawTriangleOutline(common::PixelImage& frame, PixelPoint a, PixelPoint b, PixelPoint c, uint32_t pixel) {
  DrawTriangleOutline(frame, WholeFrame(frame), a, b, c, pixel);
}

// A surface: FillTriangle in fill, then DrawTriangleOutline in outline, as one call.
void DrawSurfaceTriangle(common::PixelImage& frame, const ClipRect& clip, PixelPoint a, PixelPoint b, PixelPoint c,
                         uint32_t fill, uint32_t outline);

// A piece of a triangle the section cut: filled in fill when filled (as FillTriangle), then its edges
// a-b, b-c, c-a (bits 1, 2, 4) in outline where outlined has them and in line where cut has them,
// each the one-pixel path from its first corner up to its second, in that order.
void DrawPiece(common::PixelImage& frame, const ClipRect& clip, PixelPoint a, PixelPoint b, PixelPoint c, bool filled,
               uint32_t fill, unsigned outlined, uint32_t outline, unsigned cut, uint32_t line);

// Exact visibility: the depth of every pixel of the frame (frame.Width a row), larger nearer, and
// surfaces drawn only where they are at least as near as what is there. ClearDepth sets count
// depths to minus infinity (nothing drawn yet).
void ClearDepth(float* depth, std::size_t count);

// DrawSurfaceTriangle with the depth test: the same pixels (of the corner pixels a, b, c) are
// candidates, and each is drawn (and its depth set) where the triangle's depth there is at least the
// pixel's. A pixel's depth is that of the plane through the corners where they project (corners),
// within their depths, less a step for a pixel outside the triangle itself (at its rounded edges),
// so that there the triangle that truly covers the pixel shows. The result depends on each pixel's
// coordinates only, never on the clip, so a frame drawn in bands matches one drawn whole.
void DrawSurfaceTriangleNearer(common::PixelImage& frame, float* depth, const ClipRect& clip, PixelPoint a,
                               PixelPoint b, PixelPoint c, const DepthCorners& corners, uint32_t fill,
                               uint32_t outline);

// DrawPiece with the depth test, its pixels' depths as DrawSurfaceTriangleNearer takes them.
void DrawPieceNearer(common::PixelImage& frame, float* depth, const ClipRect& clip, PixelPoint a, PixelPoint b,
                     PixelPoint c, const DepthCorners& corners, bool filled, uint32_t fill, unsigned outlined,
                     uint32_t outline, unsigned cut, uint32_t line);

}  // namespace viewer
