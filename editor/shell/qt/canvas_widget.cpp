#include "editor/shell/qt/canvas_widget.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "editor/canvas/canvas_state.h"

namespace editor {

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
  setFixedSize(kCanvasSize, kCanvasSize);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = event->rect();
  if (pixels_ == nullptr || pixels_->Width <= 0 || pixels_->Height <= 0) {
    painter.fillRect(area, background_);
    return;
  }
  // The buffer's layout is Format_RGB32's: wrap it without copying.
  const QImage image(reinterpret_cast<const uchar*>(pixels_->Pixels.data()), pixels_->Width, pixels_->Height,
                     pixels_->Width * 4, QImage::Format_RGB32);
  painter.drawImage(area.topLeft(), image, area);
}

void CanvasWidget::Report(CanvasMessage kind, QMouseEvent* event) {
  // The widget is the whole canvas, moved about inside the view's viewport as it scrolls: the point in
  // its parent is the point in the visible part.
  const QPoint client = mapToParent(event->position().toPoint());
  emit mouseMessage({kind,
                     {client.x(), client.y()},
                     (event->buttons() & Qt::LeftButton) != 0,
                     (event->modifiers() & Qt::ControlModifier) != 0});
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Report(CanvasMessage::LeftButtonDown, event);
  QWidget::mousePressEvent(event);
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) { Report(CanvasMessage::MouseMove, event); }

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Report(CanvasMessage::LeftButtonUp, event);
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Report(CanvasMessage::LeftDoubleClick, event);
}

}  // namespace editor
