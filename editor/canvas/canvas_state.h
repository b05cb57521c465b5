#pragma once
// The canvas's state: the 2400 x 2400 off-screen surface the layout is painted on, the two grid
// images copied under it, the view origin and the picture cache. The shell makes the surfaces (on its
// toolkit) and keeps ViewOrigin up to date as the view scrolls; the canvas functions take this struct.

#include <cstdint>
#include <memory>

#include "editor/canvas/image_cache.h"
#include "editor/canvas/paint_record.h"
#include "editor/canvas/surface.h"
#include "editor/document/canvas_point.h"

namespace editor {

// Width and height of the canvas and its grid images, pixels, at every zoom level.
inline constexpr int32_t kCanvasSize = 2400;

struct CanvasState {
  std::unique_ptr<Surface> Canvas;      // what DrawLayout paints and Present shows
  std::unique_ptr<Surface> MarksImage;  // the grid as 3 x 3 crosses
  std::unique_ptr<Surface> LinesImage;  // the grid as lines
  CanvasPoint ViewOrigin;               // canvas coordinates of the visible part's top-left corner
  ImageCache Images;
  PaintRecord LastPaint;  // what DrawLayout painted last; reset it to paint everything again
};

// The canvas coordinates of the top-left corner of the visible part; the mouse tools add it to every
// pointer position.
inline CanvasPoint GetViewOrigin(const CanvasState& canvas) { return canvas.ViewOrigin; }

}  // namespace editor
