#include "viewer/scene/large_buffer.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace viewer {
namespace {

constexpr size_t PageBytes = 4096;
constexpr size_t HugePageBytes = size_t{2} << 20;
constexpr size_t WorthAdvising = size_t{8} << 20;

// Asks the kernel for huge pages over the pages of the buffer; advice only, so failure is harmless.
void AdviseHugePages([[maybe_unused]] void* data, [[maybe_unused]] size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  auto start = (reinterpret_cast<uintptr_t>(data) + PageBytes - 1) & ~(PageBytes - 1);
  auto end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(PageBytes - 1);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
}

}  // namespace

void* AllocateLargeBuffer(size_t bytes) {
  if (bytes < WorthAdvising) return ::operator new(bytes);
  void* data = ::operator new(bytes, std::align_val_t{HugePageBytes});
  AdviseHugePages(data, bytes);
  return data;
}

void FreeLargeBuffer(void* data, size_t bytes) noexcept {
  if (data == nullptr) return;
  if (bytes < WorthAdvising) {
    ::operator delete(data);
  } else {
    ::operator delete(data, std::align_val_t{HugePageBytes});
  }
}

}  // namespace viewer
