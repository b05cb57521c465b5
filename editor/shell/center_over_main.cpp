/*
 * Halves the spare size in floating point: width 305 at x 0 gives 52.5, rounded to 52.
 */
#include "editor/shell/center_over_main.h"

#include "common/number_text.h"

namespace editor {

ScreenPoint CenterOverMain(int32_t x, int32_t y, int32_t width, int32_t height) {
  return {common::RoundHalfEven(x + (width - 200) / 2.0), common::RoundHalfEven(y + (height - 200) / 2.0)};
}

}  // namespace editor
