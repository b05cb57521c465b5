#include "editor/canvas/span_painting.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  const uint32_t forward = 1u << py;               // x - y = 0 (mod 8): top-left to bottom-right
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
    if (bits == 0 && !pen.NotXor) {
      std::fill(row + from, row + to, pen.Gap);  // a row between the lines of a horizontal hatch
      return;
    }
    uint32_t pattern[8];
    for (int32_t n = 0; n < 8; ++n) pattern[n] = ((bits >> n) & 1u) != 0 ? pen.Line : pen.Gap;
    if (pen.NotXor) {
      for (int32_t x = from; x < to; ++x) row[x] = Mixed(pattern[x & 7], row[x], true);
      return;
    }
    // Up to the next multiple of 8, then whole periods of the pattern, then the rest.
    int32_t x = from;
    for (; x < to && (x & 7) != 0; ++x) row[x] = pattern[x & 7];
    for (; x + 8 <= to; x += 8) std::memcpy(row + x, pattern, sizeof(pattern));
    for (; x < to; ++x) row[x] = pattern[x & 7];
    return;
  }
  // Transparent gaps: only the line pixels, one column of the pattern at a time.
  for (int32_t n = 0; n < 8; ++n) {
    if (((bits >> n) & 1u) == 0) continue;
    for (int32_t x = from + ((n - from) & 7); x < to; x += 8) row[x] = Mixed(pen.Line, row[x], pen.NotXor);
  }
}

}  // namespace

void PaintSpans(common::PixelImage& image, std::span<const PixelSpan> spans, int32_t dx, int32_t dy, const SpanPen& pen,
                const PixelRect& clip) {
  const PixelRect area = clip.Intersected(ImageRect(image));
  if (area.Empty()) return;
  const auto first = std::partition_point(
      spans.begin(), spans.end(), [&](const PixelSpan& span) { return static_cast<int64_t>(span.y) + dy < area.Top; });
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

namespace editor {
namespace {

// The four bytes of x each times a / 255, rounded: (t + t / 256 + 128) / 256 with t = byte x a.
inline uint32_t ByteMul(uint32_t x, uint32_t a) {
  uint32_t low = (x & 0xFF00FFu) * a;
  low = ((low + ((low >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
  uint32_t high = ((x >> 8) & 0xFF00FFu) * a;
  high = (high + ((high >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
  return high | low;
}

// The two terms never carry into the next byte: each is at most its share of 255.
inline uint32_t Blend(uint32_t pixel, uint32_t color, uint32_t coverage) {
  return ByteMul(color, coverage) + ByteMul(pixel, 255 - coverage);
}

}  // namespace

uint32_t BlendPixel(uint32_t pixel, uint32_t color, uint32_t coverage) { return Blend(pixel, color, coverage); }

void BlendRun(uint32_t* pixels, const uint8_t* coverage, int32_t count, uint32_t color) {
  int32_t i = 0;
#if defined(__SSE2__)
  // Four pixels at a time, each channel in a 16-bit lane: t = byte x a is at most 65025 and
  // t + t / 256 + 128 at most 65407, so nothing overflows.
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i half = _mm_set1_epi16(0x80);
  const __m128i colorLanes = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), zero);
  auto byteMul = [&](__m128i t) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8);
  };
  for (; i + 4 <= count; i += 4) {
    uint32_t four;
    std::memcpy(&four, coverage + i, sizeof(four));
    if (four == 0) continue;
    // Each pixel's coverage in the lanes of its four channels.
    __m128i a = _mm_cvtsi32_si128(static_cast<int>(four));
    a = _mm_unpacklo_epi8(a, a);
    a = _mm_unpacklo_epi16(a, a);
    const __m128i aLow = _mm_unpacklo_epi8(a, zero);
    const __m128i aHigh = _mm_unpackhi_epi8(a, zero);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
    const __m128i dLow = _mm_unpacklo_epi8(d, zero);
    const __m128i dHigh = _mm_unpackhi_epi8(d, zero);
    const __m128i low = _mm_add_epi16(byteMul(_mm_mullo_epi16(colorLanes, aLow)),
                                      byteMul(_mm_mullo_epi16(dLow, _mm_sub_epi16(full, aLow))));
    const __m128i high = _mm_add_epi16(byteMul(_mm_mullo_epi16(colorLanes, aHigh)),
                                       byteMul(_mm_mullo_epi16(dHigh, _mm_sub_epi16(full, aHigh))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < count; ++i) {
    if (coverage[i] != 0) pixels[i] = Blend(pixels[i], color, coverage[i]);
  }
}

}  // namespace editor
