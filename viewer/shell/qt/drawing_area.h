#pragma once
// The viewer's drawing area: shows the renderer's frame buffer as a QImage that wraps the pixels
// without copying them, and passes the mouse on as drawing-area pixels.

#include <QWidget>
#include <functional>

#include "common/pixel_image.h"

namespace viewer {

class DrawingArea : public QWidget {
  Q_OBJECT
 public:
  explicit DrawingArea(QWidget* parent = nullptr);

  // Shows frame from now on; it must stay alive and unresized until the next call.
  void ShowFrame(const common::PixelImage* frame);
  // The pixels now shown (a copy), or a null image when there is no frame.
  QImage FrameImage() const;
  void SetBackground(const QColor& color);

 signals:
  void doubleClicked();
  void leftPressed(int x, int y);
  void pointerMoved(int x, int y);
  void leftReleased(int x, int y);
  void wheelTurned(int delta, bool shift);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  const common::PixelImage* frame_ = nullptr;
  QColor background_ = Qt::black;
};

}  // namespace viewer
