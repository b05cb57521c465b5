#pragma once
// The pixel buffer of a canvas surface.

#include <cstdint>

#include "common/pixel_image.h"

namespace editor {

// A white image of width x height pixels (negative sizes count as 0). On Linux the buffer is offered
// transparent huge pages before it is first touched: a repaint touches every row of the 2400 x 2400
// canvas, each on its own 4 KiB page, and with 2 MiB pages the address translations stop dominating
// the cost of small shapes.
common::PixelImage MakeSurfacePixels(int32_t width, int32_t height);

}  // namespace editor
