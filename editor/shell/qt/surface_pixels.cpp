/*
 * Builds the white pixel buffer in a fixed order: reserve the memory, advise the kernel about it,
 * then write the pixels.
 */
#include "editor/shell/qt/surface_pixels.h"

#include <algorithm>
#include <cstddef>
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace editor {

common::PixelImage MakeSurfacePixels(int32_t width, int32_t height) {
  common::PixelImage image;
  image.Width = std::max(width, 0);
  image.Height = std::max(height, 0);
  const std::size_t count = static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height);
  image.Pixels.reserve(count);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kHugePage = 2u << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(image.Pixels.data());
  const std::uintptr_t end = begin + count * sizeof(uint32_t);
  // Only whole 2 MiB pages inside the buffer are advised: 2400 x 2400 pixels take 23,040,000
  // bytes, which hold 9 or 10.
  const std::uintptr_t alignedBegin = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t alignedEnd = end & ~(kHugePage - 1);
  if (alignedEnd > alignedBegin) {
    madvise(reinterpret_cast<void*>(alignedBegin), alignedEnd - alignedBegin, MADV_HUGEPAGE);  // a hint only
  }
#endif
  // Fits the reserved capacity, so the advised memory stays in use.
  image.Pixels.assign(count, 0xFFFFFFFFu);
  return image;
}

}  // namespace editor
