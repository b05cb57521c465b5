#include "viewer/render/depth_sort.h"

#include <algorithm>
#include <array>

namespace viewer {

bool SortDepthEntries(std::vector<uint64_t>& entries, std::vector<uint64_t>& spare) {
  const std::size_t n = entries.size();
  // Three passes of 11 bits over the key (bits 32 to 63), least significant digit first; each pass
  // is stable, so equal keys keep their positions. All three histograms come from one read.
  constexpr int Bits = 11;
  constexpr std::size_t Buckets = std::size_t{1} << Bits;
  constexpr int Shifts[3] = {32, 32 + Bits, 32 + 2 * Bits};
  std::array<std::array<std::size_t, Buckets>, 3> count{};
  bool sorted = true;
  uint64_t previousKey = 0;
  for (const uint64_t entry : entries) {
    const uint64_t key = entry >> 32;
    sorted = sorted && key >= previousKey;
    previousKey = key;
    for (int pass = 0; pass < 3; ++pass) ++count[pass][(entry >> Shifts[pass]) & (Buckets - 1)];
  }
  if (sorted) return false;

  spare.resize(n);
  for (int pass = 0; pass < 3; ++pass) {
    auto& c = count[pass];
    // A digit shared by every entry moves nothing.
    if (std::any_of(c.begin(), c.end(), [n](std::size_t k) { return k == n; })) continue;
    std::size_t offset = 0;
    for (std::size_t& k : c) {
      const std::size_t here = k;
      k = offset;
      offset += here;
    }
    const int shift = Shifts[pass];
    for (const uint64_t entry : entries) spare[c[(entry >> shift) & (Buckets - 1)]++] = entry;
    entries.swap(spare);
  }
  return true;
}

}  // namespace viewer
