#include "viewer/scene/large_buffer.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace viewer {
namespace {

constexpr size_t PageBytes = 4096;
constexpr size_t HugePageBytes = size_t{2} << 20;
constexpr size_t WorthAdvising = size_t{8} << 20;
constexpr size_t WorthThreads = size_t{64} << 20;  // below this, starting threads costs more than it saves

void TouchPages(unsigned char* begin, unsigned char* end) {
  for (unsigned char* page = begin; page < end; page += PageBytes) *static_cast<volatile unsigned char*>(page) = 0;
}

}  // namespace

void AdviseLargeBuffer([[maybe_unused]] void* data, [[maybe_unused]] size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (data == nullptr || bytes < WorthAdvising) return;
  auto start = (reinterpret_cast<uintptr_t>(data) + PageBytes - 1) & ~(PageBytes - 1);
  auto end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(PageBytes - 1);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);  // advice only: failure is harmless
#endif
}

void* AllocateLargeBuffer(size_t bytes) {
  if (bytes < WorthAdvising) return ::operator new(bytes);
  void* data = ::operator new(bytes, std::align_val_t{HugePageBytes});
  AdviseLargeBuffer(data, bytes);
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

void PrepareLargeBuffer(void* data, size_t bytes) {
  if (data == nullptr || bytes < WorthAdvising) return;
  auto* first = static_cast<unsigned char*>(data);
  AdviseLargeBuffer(data, bytes);
  if (bytes < WorthThreads) return;
  unsigned helpers = std::min(4u, std::max(1u, std::thread::hardware_concurrency()));
  if (helpers < 2) return;
  size_t slice = (bytes / helpers + PageBytes - 1) / PageBytes * PageBytes;
  std::vector<std::thread> threads;
  try {
    for (unsigned t = 1; t < helpers; ++t) {
      size_t from = std::min(bytes, slice * t), to = std::min(bytes, slice * (t + 1));
      threads.emplace_back(TouchPages, first + from, first + to);
    }
  } catch (const std::system_error&) {
    // No more threads to be had: the pages not handed out are touched here or on first write.
  }
  TouchPages(first, first + std::min(bytes, slice));
  for (std::thread& thread : threads) thread.join();
}

}  // namespace viewer
