#include "editor/document/snap.h"

#include <algorithm>
#include <limits>

#include "common/number_text.h"

namespace editor {

int64_t SnapCoordinate64(int64_t v, const EditorSettings& settings) {
  // a \ b: both rounded half to even, then divided truncating toward zero (0 when b is 0); in 64 bits,
  // so coordinates far beyond the canvas snap without overflow.
  auto divide = [](double a, double b) -> int64_t {
    const int64_t ia = common::RoundHalfEven64(a);
    const int64_t ib = common::RoundHalfEven64(b);
    if (ib == 0 || (ib == -1 && ia == std::numeric_limits<int64_t>::min())) return 0;
    return ia / ib;
  };
  const double p = settings.PPC;
  // A grid cell under one pixel (for half cells: under two) leaves nothing coarser than a pixel to
  // snap to; the formulas below would divide by zero and put every point at 0.
  if (settings.PPC < 1 || (settings.SnapHalf != 0 && divide(p, 2) == 0)) return v;
  const double x = static_cast<double>(v);
  if (settings.SnapHalf == 0) return common::RoundHalfEven64(p * static_cast<double>(divide(x + p / 2.0, p)));
  return common::RoundHalfEven64((p / 2.0) *
                                 static_cast<double>(divide(x + p / 4.0, static_cast<double>(divide(p, 2)))));
}

int32_t SnapCoordinate(int32_t v, const EditorSettings& settings) {
  return static_cast<int32_t>(std::clamp<int64_t>(SnapCoordinate64(v, settings), std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

CanvasPoint SnapPoint(CanvasPoint p, const EditorSettings& settings) {
  return {SnapCoordinate(p.x, settings), SnapCoordinate(p.y, settings)};
}

}  // namespace editor
