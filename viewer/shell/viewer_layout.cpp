/*
 * Works out control rectangles as plain numbers, without touching a window: both functions start
 * from the creation-time layout, and the second replaces what depends on the client size or the
 * data switch.
 */
#include "viewer/shell/viewer_layout.h"

#include <algorithm>

namespace viewer {
namespace {

constexpr ControlRect kLabel{15, 65, 150, 20};
constexpr int32_t kTop = 60;

int32_t NotNegative(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT32_MAX)); }

}  // namespace

ViewerLayout InitialViewerLayout() {
  ViewerLayout layout;
  layout.DrawingArea = {0, kTop, 480, 290};
  layout.TextBox = {5, 85, 195, 200};
  layout.Label = kLabel;
  return layout;
}

ViewerLayout ComputeViewerLayout(bool showData, int32_t clientWidth, int32_t clientHeight) {
  const int64_t w = clientWidth;
  const int64_t h = static_cast<int64_t>(clientHeight) - kStatusBarRoom;
  ViewerLayout layout = InitialViewerLayout();
  layout.ShowData = showData;
  if (showData) {
    layout.TextBox.Width = 340;
    layout.TextBox.Height = NotNegative(h - 120);
    // A client area of 800 x 600 leaves h = 580, so this becomes 450 x 515.
    layout.DrawingArea = {kDataColumnWidth, kTop, NotNegative(w - kDataColumnWidth), NotNegative(h - 65)};
  } else {
    layout.DrawingArea = {0, kTop, NotNegative(w), NotNegative(h - 65)};
  }
  return layout;
}

}  // namespace viewer
