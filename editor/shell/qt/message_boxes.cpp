/*
 * Passes a Qt window's frame to CenterOverMain as plain numbers.
 */
#include "editor/shell/qt/message_boxes.h"

#include "editor/shell/center_over_main.h"

namespace editor {

QPoint CenterOverMainPoint(const QWidget& main) {
  // Unlike geometry(), this includes the title bar and borders.
  const QRect frame = main.frameGeometry();
  const ScreenPoint p = CenterOverMain(frame.x(), frame.y(), frame.width(), frame.height());
  return {p.X, p.Y};
}

}  // namespace editor
