#pragma once
// Window placement in outer-frame terms, as the settings files keep it.

#include <QGuiApplication>
#include <QList>
#include <QMainWindow>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace common {

// The smallest frame a kept placement may give a window, so that it can still be seen and resized.
inline constexpr int kMinimumFrameWidth = 200;
inline constexpr int kMinimumFrameHeight = 150;

// A frame kept in a settings file, made usable on the screens there are now (their available areas;
// the primary one first). A placement from a screen that has since gone, or damaged numbers, would
// leave the window out of sight: when the frame's top strip, where its title bar is grabbed, shows on
// no screen, the frame moves to 100, 100 on the primary screen (less when it would not fit). Sizes
// below the minimum grow to it. A frame that is visible keeps its place and size.
inline QRect VisiblePlacement(int left, int top, int width, int height, const QList<QRect>& screens) {
  // Bounded first, so that no corner of the rectangle overflows.
  constexpr int kFar = 1 << 20;
  QRect frame(qBound(-kFar, left, kFar), qBound(-kFar, top, kFar), qBound(kMinimumFrameWidth, width, kFar),
              qBound(kMinimumFrameHeight, height, kFar));
  if (screens.isEmpty()) return frame;
  const QRect strip(frame.left(), frame.top(), frame.width(), 30);
  for (const QRect& screen : screens) {
    const QRect shown = strip.intersected(screen);
    if (shown.width() >= 50 && shown.height() >= 10) return frame;
  }
  const QRect& primary = screens.front();
  frame.moveTopLeft(QPoint(primary.left() + qBound(0, primary.width() - frame.width(), 100),
                           primary.top() + qBound(0, primary.height() - frame.height(), 100)));
  return frame;
}

// The available areas of the screens, the primary one first.
inline QList<QRect> AvailableScreenAreas() {
  QList<QRect> areas;
  if (QScreen* primary = QGuiApplication::primaryScreen()) areas.push_back(primary->availableGeometry());
  for (QScreen* screen : QGuiApplication::screens())
    if (screen != QGuiApplication::primaryScreen()) areas.push_back(screen->availableGeometry());
  return areas;
}

// Moves the window's frame to (left, top) and sizes the frame to width x height, kept visible as
// VisiblePlacement says. Before the window is shown the frame margins are unknown; call it again from
// the first showEvent to correct for them.
inline void ApplyOuterPlacement(QWidget& window, int left, int top, int width, int height) {
  const QRect frame = window.frameGeometry();
  const int extraWidth = frame.width() - window.width();
  const int extraHeight = frame.height() - window.height();
  const QRect placed = VisiblePlacement(left, top, width, height, AvailableScreenAreas());
  window.move(placed.left(), placed.top());
  window.resize(qMax(1, placed.width() - extraWidth), qMax(1, placed.height() - extraHeight));
}

// The kept size no larger than the screens together, or than atLeast where that is larger (a
// program's default size): a damaged settings file can ask for any size, and the window's backing
// store follows it (99999 x 99999 took gigabytes before the window showed).
inline QSize SizeWithinScreens(int width, int height, QSize atLeast = QSize()) {
  QRect screens;
  for (const QRect& area : AvailableScreenAreas()) screens = screens.united(area);
  if (screens.isEmpty()) return {width, height};
  const QSize limit = screens.size().expandedTo(atLeast);
  return {qMin(width, limit.width()), qMin(height, limit.height())};
}

// The height the window's menu bar takes above its central widget, 0 without one. A kept frame
// leaves it out: the window is that much taller than the kept size, so that a kept size gives the
// client area it gave before the window had a menu bar, and a kept placement stays valid both ways.
inline int MenuBarHeight(const QMainWindow& window) {
  const QWidget* bar = window.menuWidget();
  if (bar == nullptr || bar->isHidden()) return 0;
  const int height = bar->heightForWidth(window.width());
  return height > 0 ? height : bar->sizeHint().height();
}

// True when the window is neither minimised, maximised nor full screen, so its frame is worth keeping.
inline bool HasNormalPlacement(const QWidget& window) {
  return !window.isMinimized() && !window.isMaximized() && !window.isFullScreen();
}

}  // namespace common
