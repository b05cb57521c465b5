#pragma once
// The canvas control: shows the 2400 x 2400 off-screen canvas surface inside a scrolling view and
// turns mouse events into canvas points (with the Ctrl state) for the mouse tools.

#include <QWidget>
#include <functional>

#include "common/pixel_image.h"
#include "editor/document/snap.h"

namespace editor {

// What the canvas reports of the mouse: the canvas point under the pointer, whether the left button
// and Ctrl are held.
enum class CanvasMouseEvent { Press, Move, Release, DoubleClick };

class CanvasWidget : public QWidget {
  Q_OBJECT
 public:
  explicit CanvasWidget(QWidget* parent = nullptr);

  // The pixels to show (a surface's buffer, read in place), or none: then the background colour.
  void SetPixels(const common::PixelImage* pixels) { pixels_ = pixels; }
  void SetBackground(QColor color) { background_ = color; }
  std::function<void(CanvasMouseEvent, CanvasPoint, bool leftHeld, bool ctrl)> OnMouse;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Report(CanvasMouseEvent what, QMouseEvent* event);
  const common::PixelImage* pixels_ = nullptr;
  QColor background_ = Qt::white;
};

}  // namespace editor
