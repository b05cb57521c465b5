#pragma once
// A plain 32-bit image: rows top to bottom, each pixel 0xFFRRGGBB in a uint32_t (the layout of
// QImage::Format_RGB32 / ARGB32, so a shell can wrap the buffer without copying it).

#include <cstdint>
#include <vector>

namespace common {

struct PixelImage {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint32_t> Pixels;  // Width * Height

  PixelImage() = default;
  PixelImage(int32_t width, int32_t height, uint32_t fill = 0xFF000000u)
      : Width(width),
        Height(height),
        Pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

  uint32_t& At(int32_t x, int32_t y) {
    return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)];
  }
  uint32_t At(int32_t x, int32_t y) const {
    return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)];
  }
};

// 0x00BBGGRR (the colour form of files and settings) -> 0xFFRRGGBB pixel, and back.
inline uint32_t PixelFromColorRef(int32_t colorRef) {
  auto c = static_cast<uint32_t>(colorRef);
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline int32_t ColorRefFromPixel(uint32_t pixel) {
  return static_cast<int32_t>(((pixel >> 16) & 0xFFu) | (pixel & 0xFF00u) | ((pixel & 0xFFu) << 16));
}

}  // namespace common
