/*
 * Resizes the drawing area, keeping the stored size, drawing origin and off-screen frame in step
 * with one another.
 */
#include "viewer/render/view_state.h"

#include <algorithm>

namespace viewer {

void SetDrawingArea(ViewState& view, int32_t width, int32_t height) {
  // Clamped before any use, so -5 x 10 becomes 0 x 10 everywhere.
  width = std::max(width, 0);
  height = std::max(height, 0);
  view.Width = width;
  view.Height = height;
  view.DrawOrigin = DrawOriginOf(width, height);
  if (view.Frame.Width != width || view.Frame.Height != height) view.Frame = common::PixelImage(width, height);
}

}  // namespace viewer
