#include "viewer/scene/large_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <new>

#include "viewer/scene/mesh.h"  // Vec3f

#if defined(_WIN32)
#include <windows.h>
#endif

namespace viewer {
namespace {

TEST(LargeBuffer, BigArraysStartOnAHugePageAndAbsurdSizesAreRefused) {
  LargeArray<uint32_t> big(size_t{5} << 20);  // 20 MB
#if defined(_WIN32)
  // Windows has no transparent huge pages: a big array is a mapping of its own, on the system's
  // allocation granularity.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(big.get()) % (size_t{64} << 10), 0u);
#else
  EXPECT_EQ(reinterpret_cast<uintptr_t>(big.get()) % (size_t{2} << 20), 0u);
#endif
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

#if defined(_WIN32)
// A big buffer is committed memory of its own from its first to its last byte, and freeing it gives
// the whole range back to the system.
TEST(LargeBuffer, OnWindowsABigBufferIsItsOwnMappingAndIsReleasedWhole) {
  const size_t bytes = (size_t{24} << 20) + 12345;
  void* data = AllocateLargeBuffer(bytes);
  MEMORY_BASIC_INFORMATION region{};
  ASSERT_NE(::VirtualQuery(data, &region, sizeof region), 0u);
  EXPECT_EQ(region.AllocationBase, data);
  EXPECT_EQ(region.State, static_cast<DWORD>(MEM_COMMIT));
  EXPECT_EQ(region.Type, static_cast<DWORD>(MEM_PRIVATE));
  EXPECT_GE(region.RegionSize, bytes);
  static_cast<char*>(data)[bytes - 1] = 1;
  FreeLargeBuffer(data, bytes);
  ASSERT_NE(::VirtualQuery(data, &region, sizeof region), 0u);
  EXPECT_EQ(region.State, static_cast<DWORD>(MEM_FREE));

  void* small = AllocateLargeBuffer(1000);  // from the heap, not a mapping of its own
  ASSERT_NE(::VirtualQuery(small, &region, sizeof region), 0u);
  EXPECT_NE(region.AllocationBase, small);
  FreeLargeBuffer(small, 1000);
}
#endif

}  // namespace
}  // namespace viewer
