#pragma once
// Placement of the editor's message and input boxes over the main window.

#include <cstdint>

namespace editor {

struct ScreenPoint {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// CenterOverMain: the top-left corner for a message box over a main window whose outer frame is at
// (x, y) with size width x height: (x + (width - 200) / 2, y + (height - 200) / 2), rounded half to
// even. A box of 200 x 200 pixels sits exactly in the middle; every box keeps its own size.
ScreenPoint CenterOverMain(int32_t x, int32_t y, int32_t width, int32_t height);

}  // namespace editor
