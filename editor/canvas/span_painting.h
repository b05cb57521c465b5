#pragma once
// Span painting: runs of pixels written straight into the pixel buffer of a drawing surface. A shape
// that was rasterised once as spans is painted again at any position by these functions, clipped to
// a rectangle, at the cost of a memory fill; the Qt surface keeps its ellipses, rounded boxes,
// polygons and wide lines this way, and fills square boxes and hatches with them.

#include <cstdint>
#include <span>

#include "common/pixel_image.h"

namespace editor {

// One run of pixels: row y, columns x .. x + Length - 1.
struct PixelSpan {
  int32_t y = 0;
  int32_t x = 0;
  int32_t Length = 0;
  bool operator==(const PixelSpan&) const = default;
};

// The pixels Left .. Right - 1 of the rows Top .. Bottom - 1.
struct PixelRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  bool Empty() const { return Right <= Left || Bottom <= Top; }
  PixelRect Intersected(const PixelRect& other) const {
    const PixelRect r{Left > other.Left ? Left : other.Left, Top > other.Top ? Top : other.Top,
                      Right < other.Right ? Right : other.Right, Bottom < other.Bottom ? Bottom : other.Bottom};
    return r.Empty() ? PixelRect{} : r;
  }
  bool Intersects(const PixelRect& other) const { return !Intersected(other).Empty(); }
  PixelRect United(const PixelRect& other) const;  // the smallest rectangle holding both; empty ones ignored
  bool operator==(const PixelRect&) const = default;
};

// The whole of image as a rectangle.
inline PixelRect ImageRect(const common::PixelImage& image) { return {0, 0, image.Width, image.Height}; }

// The hatch lines of style (one of FillStyle) in row y of its 8 x 8 pattern, aligned to the origin:
// bit n is set when the pixel at x = n (mod 8) lies on a line. Solid and unknown styles give 0xFF.
uint32_t HatchRow(int32_t style, int32_t y);

// What a span fill writes: pixels (0xFFRRGGBB) on the lines of the pattern (every pixel when solid)
// and in its gaps, combined with the pixels under them by the mix.
struct SpanPen {
  uint32_t Line = 0xFF000000u;
  uint32_t Gap = 0xFFFFFFFFu;
  bool GapOpaque = true;  // false: the gaps between hatch lines stay untouched
  int32_t Style = 0;      // kFillSolid or a hatch style
  bool NotXor = false;    // the new pixel is ~(pen ^ pixel) instead of the pen
};

// Paints spans moved by (dx, dy) with pen, only the pixels inside clip and image. The spans are in
// rows from top to bottom (as a shape is scanned), so that only those of the clip's rows are visited.
void PaintSpans(common::PixelImage& image, std::span<const PixelSpan> spans, int32_t dx, int32_t dy, const SpanPen& pen,
                const PixelRect& clip);

// Paints every pixel of rect with pen, only those inside clip and image.
void PaintRect(common::PixelImage& image, const PixelRect& rect, const SpanPen& pen, const PixelRect& clip);

// Blends the opaque color (0xFFRRGGBB) over count opaque pixels, pixel i at coverage[i] (0: left
// alone, 255: the colour): each channel becomes c x a / 255 + p x (255 - a) / 255, each term rounded
// as QPainter rounds when it blends a glyph's coverage, so that a text blended this way has
// QPainter's pixels.
void BlendRun(uint32_t* pixels, const uint8_t* coverage, int32_t count, uint32_t color);
// The same, one pixel at a time (the twin the vectorised BlendRun is checked against).
uint32_t BlendPixel(uint32_t pixel, uint32_t color, uint32_t coverage);

}  // namespace editor
