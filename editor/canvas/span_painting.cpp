#include "editor/canvas/span_painting.h"

#include <algorithm>

#include "editor/canvas/surface.h"

namespace editor {

PixelRect PixelRect::United(const PixelRect& other) const {
  if (other.Empty()) return *this;
  if (Empty()) return other;
  return {std::min(Left, other.Left), std::min(Top, other.Top), std::max(Right, other.Right),
          std::max(Bottom, other.Bottom)};
}

uint32_t HatchRow(int32_t style, int32_t y) {
  const int32_t py = y & 7;
  const uint32_t forward = 1u << py;              // x - y = 0 (mod 8): top-left to bottom-right
  const uint32_t backward = 1u << ((7 - py) & 7);  // x + y = 7 (mod 8): bottom-left to top-right
  switch (style) {
    case kHatchHorizontal: return py == 0 ? 0xFFu : 0u;
    case kHatchVertical: return 1u;
    case kHatchForwardDiagonal: return forward;
    case kHatchBackwardDiagonal: return backward;
    case kHatchCross: return py == 0 ? 0xFFu : 1u;
    case kHatchDiagonalCross: return forward | backward;
    default: return 0xFFu;
  }
}

namespace {

inline uint32_t Mixed(uint32_t pen, uint32_t pixel, bool notXor) {
  return notXor ? (~(pen ^ pixel) | 0xFF000000u) : pen;
}

// Pixels from .. to - 1 of row (already clipped) in pen; y is the row's surface coordinate.
void PaintRun(uint32_t* row, int32_t from, int32_t to, int32_t y, const SpanPen& pen) {
  const uint32_t bits = HatchRow(pen.Style, y);
  if (bits == 0xFFu) {
    if (pen.NotXor) {
      for (int32_t x = from; x < to; ++x) row[x] = Mixed(pen.Line, row[x], true);
    } else {
      std::fill(row + from, row + to, pen.Line);
    }
    return;
  }
  if (pen.GapOpaque) {
    uint32_t pattern[8];
    for (int32_t n = 0; n < 8; ++n) pattern[n] = ((bits >> n) & 1u) != 0 ? pen.Line : pen.Gap;
    if (pen.NotXor) {
      for (int32_t x = from; x < to; ++x) row[x] = Mixed(pattern[x & 7], row[x], true);
    } else {
      for (int32_t x = from; x < to; ++x) row[x] = pattern[x & 7];
    }
    return;
  }
  // Transparent gaps: only the line pixels, one column of the pattern at a time.
  for (int32_t n = 0; n < 8; ++n) {
    if (((bits >> n) & 1u) == 0) continue;
    for (int32_t x = from + ((n - from) & 7); x < to; x += 8) row[x] = Mixed(pen.Line, row[x], pen.NotXor);
  }
}

}  // namespace

void PaintSpans(common::PixelImage& image, std::span<const PixelSpan> spans, int32_t dx, int32_t dy,
                const SpanPen& pen, const PixelRect& clip) {
  const PixelRect area = clip.Intersected(ImageRect(image));
  if (area.Empty()) return;
  const auto first = std::partition_point(spans.begin(), spans.end(), [&](const PixelSpan& span) {
    return static_cast<int64_t>(span.y) + dy < area.Top;
  });
  for (auto it = first; it != spans.end(); ++it) {
    const PixelSpan& span = *it;
    const int64_t y = static_cast<int64_t>(span.y) + dy;
    if (y >= area.Bottom) break;
    const int64_t left = static_cast<int64_t>(span.x) + dx;
    const auto from = static_cast<int32_t>(std::max<int64_t>(left, area.Left));
    const auto to = static_cast<int32_t>(std::min<int64_t>(left + span.Length, area.Right));
    if (from >= to) continue;
    const auto row = static_cast<int32_t>(y);
    PaintRun(&image.At(0, row), from, to, row, pen);
  }
}

void PaintRect(common::PixelImage& image, const PixelRect& rect, const SpanPen& pen, const PixelRect& clip) {
  const PixelRect area = rect.Intersected(clip).Intersected(ImageRect(image));
  for (int32_t y = area.Top; y < area.Bottom; ++y) PaintRun(&image.At(0, y), area.Left, area.Right, y, pen);
}

}  // namespace editor
