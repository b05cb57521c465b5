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

// The one-line input box (CompactInputBox): frame, text field and button geometry in its client area.
struct CompactInputLayout {
  int32_t FrameWidth = 200;
  int32_t FieldX = 10, FieldY = 12, FieldWidth = 100, FieldHeight = 22;
  int32_t ButtonX = 120, ButtonWidth = 60, ButtonHeight = 24;
  int32_t OkY = 6, CancelY = 36;
  int32_t ClientHeight = 66;
};

inline constexpr CompactInputLayout kCompactInputLayout{};

}  // namespace editor
