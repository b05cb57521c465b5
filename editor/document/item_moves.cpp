/*
 * Works out moved coordinates in 64 bits and hands back nothing when one does not fit in 32.
 * MovedItem puts both corners through ShiftedCoordinate, with offsets already in the item's own
 * units.
 */
#include "editor/document/item_moves.h"

#include <limits>

#include "common/number_text.h"

namespace editor {

std::optional<int32_t> ShiftedCoordinate(int32_t v, int64_t d) {
  // Beyond 2^32 the sum cannot fit whatever v is; the bound also keeps the 64-bit sum exact.
  constexpr int64_t kSpan = int64_t{1} << 32;
  if (d > kSpan || d < -kSpan) return std::nullopt;
  const int64_t sum = v + d;
  if (sum < std::numeric_limits<int32_t>::min() || sum > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(sum);
}

std::optional<LayoutItem> MovedItem(LayoutItem item, int64_t dx, int64_t dy) {
  const std::optional<int32_t> x1 = ShiftedCoordinate(item.X1, dx), x2 = ShiftedCoordinate(item.X2, dx);
  const std::optional<int32_t> y1 = ShiftedCoordinate(item.Y1, dy), y2 = ShiftedCoordinate(item.Y2, dy);
  // Checked before the first write, so an item moves as a whole or not at all.
  if (!x1 || !x2 || !y1 || !y2) return std::nullopt;
  item.X1 = *x1;
  item.X2 = *x2;
  item.Y1 = *y1;
  item.Y2 = *y2;
  return item;
}

int64_t ToItemUnits(double d, int32_t s, int32_t sf) {
  // 25 canvas pixels at s = 40 and sf = 20 give 50.
  return common::RoundHalfEven64(d * s / static_cast<double>(sf));
}

}  // namespace editor
