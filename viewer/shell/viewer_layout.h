#pragma once
// Where the drawing area, the scene-data text box and its label sit in the window's client area.

#include <cstdint>

namespace viewer {

struct ControlRect {
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
  bool operator==(const ControlRect&) const = default;
};

struct ViewerLayout {
  bool ShowData = false;    // the text box and its label shown
  ControlRect DrawingArea;  // 0, 60 or 350, 60
  ControlRect TextBox;      // 5, 85
  ControlRect Label;        // 15, 65, 150 x 20
  bool operator==(const ViewerLayout&) const = default;
};

// The status bar's share of the client height and the text-box column's width.
inline constexpr int32_t kStatusBarRoom = 20;
inline constexpr int32_t kDataColumnWidth = 350;

// The controls as the window creates them, before the first layout: drawing area 480 x 290, text
// box 195 x 200.
ViewerLayout InitialViewerLayout();

// ManageView and ResizeDialog for a client area of width x height: with H' = height - 20, ShowData on
// gives the text box 340 x (H' - 120) and the drawing area (width - 350) x (H' - 65) at (350, 60);
// off gives the drawing area width x (H' - 65) at (0, 60). Sizes below 0 become 0.
ViewerLayout ComputeViewerLayout(bool showData, int32_t clientWidth, int32_t clientHeight);

}  // namespace viewer
