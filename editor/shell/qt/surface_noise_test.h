#pragma once
// Test helper for the Qt surface tests: a background of varied pixels, so that a wrong pixel cannot
// match by accident and a not-xor drawing cannot restore the background by accident.

#include <cstdint>

#include "common/pixel_image.h"
#include "editor/shell/qt/qt_surface.h"

namespace editor::testing {

inline void PaintNoise(QtSurface& s) {
  common::PixelImage noise(s.Width(), s.Height());
  for (int32_t y = 0; y < noise.Height; ++y) {
    for (int32_t x = 0; x < noise.Width; ++x) {
      noise.At(x, y) = 0xFF000000u | static_cast<uint32_t>((x * 37 + y * 101) * 2654435761u >> 8);
    }
  }
  s.CopyImage(noise);
}

}  // namespace editor::testing
