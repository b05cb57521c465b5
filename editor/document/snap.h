#pragma once
// Grid snapping of canvas points.

#include <cstdint>

#include "editor/document/canvas_point.h"
#include "editor/document/editor_settings.h"

namespace editor {

// One coordinate snapped to the grid of settings.PPC: the nearest multiple of a cell, or of half a
// cell with SnapHalf. Applies the snap unconditionally; whether to snap is the caller's decision.
// The result is held at the 32-bit limits when the nearest grid line lies beyond them.
int32_t SnapCoordinate(int32_t v, const EditorSettings& settings);
// The same in 64 bits, for canvas positions of items far off the canvas.
int64_t SnapCoordinate64(int64_t v, const EditorSettings& settings);

// SnapPoint: both coordinates snapped as above.
CanvasPoint SnapPoint(CanvasPoint p, const EditorSettings& settings);

}  // namespace editor
