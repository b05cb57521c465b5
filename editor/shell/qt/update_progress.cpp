#include "editor/shell/qt/update_progress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace editor {

UpdateProgressWindow::UpdateProgressWindow(QWidget* owner) : owner_(owner) {
  window_ = new QWidget(owner, Qt::Tool | Qt::FramelessWindowHint);
  window_->setObjectName(QStringLiteral("updateProgress"));
  window_->setFixedSize(170, 90);
  window_->setFont(QFont(QStringLiteral("Tahoma"), 10));
  auto* field = new QLabel(QStringLiteral("\r\nDownloading ... please wait !"), window_);
  field->setGeometry(0, 0, 170, 90);
  field->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  field->setFrameStyle(QFrame::Box | QFrame::Plain);
  field->setAutoFillBackground(true);
  QPalette white = field->palette();
  white.setColor(QPalette::Window, Qt::white);
  field->setPalette(white);
  bar_ = new QProgressBar(window_);
  bar_->setGeometry(10, 50, 150, 20);
  bar_->setRange(0, 100);
  bar_->setValue(0);
  bar_->setTextVisible(false);
}

UpdateProgressWindow::~UpdateProgressWindow() { delete window_.data(); }

void UpdateProgressWindow::Show() {
  if (!window_) return;
  bar_->setValue(0);
  if (owner_) {
    const QPoint centre = owner_->mapToGlobal(owner_->rect().center());
    window_->move(centre.x() - window_->width() / 2, centre.y() - window_->height() / 2);
  }
  window_->show();
  window_->raise();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void UpdateProgressWindow::SetPercent(int percent) {
  if (!window_) return;
  bar_->setValue(qBound(0, percent, 100));
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void UpdateProgressWindow::Close() {
  if (window_) window_->hide();
}

}  // namespace editor
