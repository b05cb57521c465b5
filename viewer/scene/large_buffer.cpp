#include "viewer/scene/large_buffer.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace viewer {
namespace {

constexpr size_t kPageBytes = 4096;
constexpr size_t kHugePageBytes = size_t{2} << 20;
constexpr size_t kWorthAdvising = size_t{8} << 20;

#if !defined(_WIN32)
// Asks the kernel for huge pages over the pages of the buffer; advice only, so failure is harmless.
void AdviseHugePages([[maybe_unused]] void* data, [[maybe_unused]] size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  auto start = (reinterpret_cast<uintptr_t>(data) + kPageBytes - 1) & ~(kPageBytes - 1);
  auto end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kPageBytes - 1);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
}
#endif

}  // namespace

void* AllocateLargeBuffer(size_t bytes) {
  if (bytes < kWorthAdvising) return ::operator new(bytes);
#if defined(_WIN32)
  // Windows: a big buffer is its own mapping from VirtualAlloc, in fresh zeroed pages that go back to
  // the system whole when it is freed. Large pages are taken where the account may lock memory in
  // (SeLockMemoryPrivilege, which few have); otherwise, or when none are free, ordinary pages. A
  // large-page mapping is a whole number of large pages (freeing it needs no size).
  const size_t large = ::GetLargePageMinimum();
  if (large > 0 && bytes <= static_cast<size_t>(-1) - large) {
    const size_t rounded = (bytes + large - 1) / large * large;
    if (void* data = ::VirtualAlloc(nullptr, rounded, MEM_RESERVE | MEM_COMMIT | MEM_LARGE_PAGES, PAGE_READWRITE))
      return data;
  }
  void* data = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (data == nullptr) throw std::bad_alloc();
#else
  void* data = ::operator new (bytes, std::align_val_t{kHugePageBytes});
  AdviseHugePages(data, bytes);
#endif
  return data;
}

void FreeLargeBuffer(void* data, size_t bytes) noexcept {
  if (data == nullptr) return;
  if (bytes < kWorthAdvising) {
    ::operator delete(data);
  } else {
#if defined(_WIN32)
    ::VirtualFree(data, 0, MEM_RELEASE);
#else
    ::operator delete (data, std::align_val_t{kHugePageBytes});
#endif
  }
}

}  // namespace viewer
