#pragma once
// The canvas control: shows the 2400 x 2400 off-screen canvas surface inside a scrolling view and
// hands its mouse messages to the mouse tools.

#include <QWidget>

#include "common/pixel_image.h"
#include "editor/canvas/mouse_tools.h"

namespace editor {

class CanvasWidget : public QWidget {
  Q_OBJECT
 public:
  explicit CanvasWidget(QWidget* parent = nullptr);

  // The pixels to show (a surface's buffer, read in place), or none: then the background colour.
  void SetPixels(const common::PixelImage* pixels) { pixels_ = pixels; }
  void SetBackground(QColor color) { background_ = color; }

 signals:
  // A left-button press, release or double click, or any move: the point in the client area of the
  // scrolling view (its visible part; the mouse tools add the view origin), the left button and Ctrl.
  void mouseMessage(const editor::CanvasMouseMessage& message);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Report(CanvasMessage kind, QMouseEvent* event);
  const common::PixelImage* pixels_ = nullptr;
  QColor background_ = Qt::white;
};

}  // namespace editor
