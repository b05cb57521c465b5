#pragma once
// Uncompressed 24-bit Windows BMP files, the form of the editor's capture files.

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/pixel_image.h"

namespace editor {

// Sizes of the two headers in front of the pixel rows.
inline constexpr std::size_t kBmpFileHeaderSize = 14;
inline constexpr std::size_t kBmpInfoHeaderSize = 40;
inline constexpr std::size_t kBmpPixelOffset = kBmpFileHeaderSize + kBmpInfoHeaderSize;
static_assert(kBmpPixelOffset == 54);

// Bytes of one pixel row: 3 per pixel, padded to a multiple of 4.
inline constexpr std::size_t BmpRowSize(int32_t width) {
  return (static_cast<std::size_t>(width < 0 ? 0 : width) * 3 + 3) / 4 * 4;
}

// The whole file for image: "BM", file size, two zero reserved words, pixel offset 54; the 40-byte
// info header (width, positive height, 1 plane, 24 bits, no compression, the pixel bytes' size, zero
// resolutions and palette counts); then the rows bottom-up in blue, green, red order, each padded with
// zero bytes. An image without pixels (or with negative sizes) gives a 0 x 0 file of the headers alone.
std::string EncodeBmp24(const common::PixelImage& image);

}  // namespace editor
