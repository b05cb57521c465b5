#include "viewer/shell/qt/drawing_area.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace viewer {
namespace {

// The frame's pixels are 0xFFRRGGBB, the layout of Format_RGB32: the image only points at them.
QImage WrapFrame(const common::PixelImage& frame) {
  return QImage(reinterpret_cast<const uchar*>(frame.Pixels.data()), frame.Width, frame.Height,
                static_cast<qsizetype>(frame.Width) * 4, QImage::Format_RGB32);
}

bool HasPixels(const common::PixelImage* frame) {
  return frame && frame->Width > 0 && frame->Height > 0 &&
         frame->Pixels.size() == static_cast<std::size_t>(frame->Width) * static_cast<std::size_t>(frame->Height);
}

}  // namespace

DrawingArea::DrawingArea(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
}

void DrawingArea::ShowFrame(const common::PixelImage* frame) {
  frame_ = frame;
  update();
}

QImage DrawingArea::FrameImage() const { return HasPixels(frame_) ? WrapFrame(*frame_).copy() : QImage(); }

void DrawingArea::SetBackground(const QColor& color) {
  background_ = color;
  update();
}

void DrawingArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (HasPixels(frame_)) {
    painter.drawImage(0, 0, WrapFrame(*frame_));
    // A frame smaller than the widget (between a resize and the next frame) leaves the rest plain.
    if (frame_->Width < width()) painter.fillRect(frame_->Width, 0, width() - frame_->Width, height(), background_);
    if (frame_->Height < height())
      painter.fillRect(0, frame_->Height, frame_->Width, height() - frame_->Height, background_);
  } else {
    painter.fillRect(rect(), background_);
  }
}

void DrawingArea::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint p = event->position().toPoint();
    emit leftPressed(p.x(), p.y());
  }
  QWidget::mousePressEvent(event);
}

// While the left button is held the area keeps the pointer, so a drag that leaves it goes on turning
// the model until the button is released anywhere.
void DrawingArea::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit pointerMoved(p.x(), p.y());
  QWidget::mouseMoveEvent(event);
}

void DrawingArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint p = event->position().toPoint();
    emit leftReleased(p.x(), p.y());
  }
  QWidget::mouseReleaseEvent(event);
}

void DrawingArea::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked();
}

void DrawingArea::wheelEvent(QWheelEvent* event) {
  // With Shift held some systems turn the wheel's steps sideways.
  const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
  const QPoint angle = event->angleDelta();
  emit wheelTurned(angle.y() != 0 || !shift ? angle.y() : angle.x(), shift);
  event->accept();
}

}  // namespace viewer
