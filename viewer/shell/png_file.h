#pragma once
// PNG files of rendered frames: 8-bit RGB, no interlace, zlib-compressed rows.

#include <string>

#include "common/pixel_image.h"

namespace viewer {

// The bytes of a PNG file showing image (alpha dropped). An image without pixels gives an empty string.
std::string EncodePng(const common::PixelImage& image);

}  // namespace viewer
