#pragma once
// The depth sort of the painter's algorithm: a stable ascending order of 32-bit float keys, by a
// radix sort whose cost does not grow with disorder, and which returns at once for keys already in
// order (a still view, or a sort with nothing moved).

#include <bit>
#include <cstdint>
#include <vector>

namespace viewer {

// An unsigned key that orders as the float does (-0 and +0 alike; NaN after +infinity).
inline uint32_t DepthKey(float z) {
  const float normal = z + 0.0f;  // -0 becomes +0
  const auto bits = std::bit_cast<uint32_t>(normal);
  return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

// entries: DepthKey << 32 | original position. Sorts them by key, ascending, keeping the order of
// equal keys (so by position). spare is scratch space of any size. Returns false when the entries
// were already in order and nothing moved.
bool SortDepthEntries(std::vector<uint64_t>& entries, std::vector<uint64_t>& spare);

}  // namespace viewer
