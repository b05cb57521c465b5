#include "viewer/render/view_input.h"

#include "viewer/render/view_transform.h"

namespace viewer {

void DragBegin(DragState& drag, int32_t x, int32_t y) {
  drag.Dragging = true;
  drag.LastX = x;
  drag.LastY = y;
}

DragTurn DragMove(Mesh& mesh, DragState& drag, const ViewerSettings& settings, int32_t x, int32_t y) {
  DragTurn turn;
  if (!drag.Dragging) return turn;
  // 64-bit differences: pointer positions come from the toolkit and may be far outside the area.
  const int64_t dx = static_cast<int64_t>(drag.LastX) - x;
  const int64_t dy = static_cast<int64_t>(drag.LastY) - y;
  // With these signs the side of the model facing the viewer follows the pointer.
  turn.AboutX = settings.RotateX != 0;
  turn.AboutY = settings.RotateY != 0;
  const float aboutX = kMouseRotationPerPixel * static_cast<float>(dy);
  const float aboutY = -kMouseRotationPerPixel * static_cast<float>(dx);
  // Both turns in one pass over the points: the positions the two turns one after the other give.
  if (turn.AboutX && turn.AboutY) {
    RotateAboutXThenY(mesh, aboutX, aboutY);
  } else if (turn.AboutX) {
    RotateAboutX(mesh, aboutX);
  } else if (turn.AboutY) {
    RotateAboutY(mesh, aboutY);
  }
  drag.LastX = x;
  drag.LastY = y;
  return turn;
}

void DragEnd(DragState& drag) { drag.Dragging = false; }

bool WheelTurned(Mesh& mesh, int32_t delta) {
  if (delta == 0) return false;
  ChangeSize(mesh, delta > 0 ? 1 : -1);
  return true;
}

bool ApplyViewCommand(Mesh& mesh, int32_t command) {
  switch (command) {
    case 542: RotateAboutX(mesh, kKeyRotationStep); return true;
    case 543: RotateAboutX(mesh, -kKeyRotationStep); return true;
    case 544: RotateAboutY(mesh, -kKeyRotationStep); return true;
    case 545: RotateAboutY(mesh, kKeyRotationStep); return true;
    case 546: ChangeSize(mesh, 1); return true;
    case 547: ChangeSize(mesh, -1); return true;
    case 548: MoveUp(mesh); return true;
    case 549: MoveDown(mesh); return true;
    case 550: MoveLeft(mesh); return true;
    case 551: MoveRight(mesh); return true;
    default: return false;
  }
}

}  // namespace viewer
