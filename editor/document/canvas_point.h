#pragma once
// A point of the canvas in canvas pixels: the place of a pointer, a corner or a drop.

#include <cstdint>

namespace editor {

struct CanvasPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const CanvasPoint&) const = default;
};

}  // namespace editor
