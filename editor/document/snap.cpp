#include "editor/document/snap.h"

#include "common/number_text.h"

namespace editor {

int32_t SnapCoordinate(int32_t v, const EditorSettings& settings) {
  const double p = settings.PPC;
  if (settings.SnapHalf == 0) {
    return static_cast<int32_t>(p * common::IntDivide(v + p / 2.0, p));
  }
  return common::RoundHalfEven((p / 2.0) * common::IntDivide(v + p / 4.0, common::IntDivide(p, 2)));
}

CanvasPoint SnapPoint(CanvasPoint p, const EditorSettings& settings) {
  return {SnapCoordinate(p.x, settings), SnapCoordinate(p.y, settings)};
}

}  // namespace editor
