#pragma once
// The mouse and key rules that drive the view operations. Each function changes the mesh and the
// drag state only; the caller draws a frame (Pipeline) whenever one reports a change.

#include <cstdint>

#include "viewer/render/view_state.h"
#include "viewer/render/viewer_settings.h"
#include "viewer/scene/mesh.h"

namespace viewer {

// Left button pressed over the drawing area at (x, y) in drawing-area pixels: the drag starts there.
void DragBegin(DragState& drag, int32_t x, int32_t y);

// Which axes a pointer move turned the model about; the shell draws once per axis turned (or once
// when any turned; the second frame shows the same picture as a single one would).
struct DragTurn {
  bool AboutX = false;
  bool AboutY = false;
  bool Any() const { return AboutX || AboutY; }
};

// Pointer moved to (x, y) over the viewer's window. While dragging, with dx = last x - x and
// dy = last y - y: RotateAboutX(0.02 dy) when RotateX is on, then RotateAboutY(-0.02 dx) when RotateY
// is on; the last position becomes (x, y). Not dragging: nothing happens.
DragTurn DragMove(Mesh& mesh, DragState& drag, const ViewerSettings& settings, int32_t x, int32_t y);

// Left button released anywhere over the viewer's window.
void DragEnd(DragState& drag);

// The mouse wheel over the drawing area or the scene-data text box: ChangeSize(+1) for a positive
// delta, ChangeSize(-1) for a negative one, whatever its size. Returns false (nothing changed) for 0.
bool WheelTurned(Mesh& mesh, int32_t delta);

// The view commands of the keys and their command numbers: 542 Ctrl+Up RotateAboutX(+0.03),
// 543 Ctrl+Down RotateAboutX(-0.03), 544 Ctrl+Left RotateAboutY(-0.03), 545 Ctrl+Right
// RotateAboutY(+0.03), 546 keypad + ChangeSize(+1), 547 keypad - ChangeSize(-1), 548 to 551
// Shift+Up/Down/Left/Right the four moves. The keys rotate whatever RotateX and RotateY say.
inline constexpr int32_t kFirstViewCommand = 542;
inline constexpr int32_t kLastViewCommand = 551;
// Runs the command's view operation; false (nothing changed) for any other number.
bool ApplyViewCommand(Mesh& mesh, int32_t command);

}  // namespace viewer
