#pragma once
// Window placement in outer-frame terms, as the settings files keep it.

#include <QWidget>

namespace common {

// Moves the window's frame to (left, top) and sizes the frame to width x height. Before the window is
// shown the frame margins are unknown; call it again from the first showEvent to correct for them.
inline void ApplyOuterPlacement(QWidget& window, int left, int top, int width, int height) {
  const QRect frame = window.frameGeometry();
  const int extraWidth = frame.width() - window.width();
  const int extraHeight = frame.height() - window.height();
  window.move(left, top);
  window.resize(qMax(1, width - extraWidth), qMax(1, height - extraHeight));
}

// True when the window is neither minimised, maximised nor full screen, so its frame is worth keeping.
inline bool HasNormalPlacement(const QWidget& window) {
  return !window.isMinimized() && !window.isMaximized() && !window.isFullScreen();
}

}  // namespace common
