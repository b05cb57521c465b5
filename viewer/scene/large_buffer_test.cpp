#include "viewer/scene/large_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <new>

#include "viewer/scene/mesh.h"  // Vec3f

namespace viewer {
namespace {

TEST(LargeBuffer, BigArraysStartOnAHugePageAndAbsurdSizesAreRefused) {
  LargeArray<uint32_t> big(size_t{5} << 20);  // 20 MB
  EXPECT_EQ(reinterpret_cast<uintptr_t>(big.get()) % (size_t{2} << 20), 0u);
  big[0] = 1, big[big.size() - 1] = 2;
  LargeArray<uint32_t> moved = std::move(big);
  EXPECT_EQ(moved[0], 1u);
  EXPECT_EQ(moved[moved.size() - 1], 2u);

  LargeArray<uint32_t> small(3);
  small[2] = 7;
  EXPECT_EQ(small[2], 7u);

  // A count whose byte size does not fit a size_t must not wrap to a small allocation.
  EXPECT_THROW(LargeArray<Vec3f>(std::numeric_limits<size_t>::max() / 4), std::bad_alloc);
}

}  // namespace
}  // namespace viewer
