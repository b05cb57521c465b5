/*
 * Shows a download's progress over the owner's window while the event loop keeps running. Show
 * resets and places the window, WaitFor polls the task from a nested loop, and Close merely hides
 * the window, so it can be shown again. task_ is set only during WaitFor and tells Cancel whether
 * there is something to stop. The window can vanish with its owner, so window_ is tested before a
 * child widget is touched.
 */
#include "editor/shell/qt/update_progress.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include "common/qt/fonts.h"

namespace editor {
namespace {

constexpr int kFieldWidth = 170;
constexpr int kFieldHeight = 90;
constexpr int kStripHeight = 32;  // below the field: the Cancel button
constexpr int kPollMs = 25;       // how often the window looks at the download

}  // namespace

UpdateProgressWindow::UpdateProgressWindow(QWidget* owner) : owner_(owner) {
  window_ = new QWidget(owner, Qt::Tool | Qt::FramelessWindowHint);
  window_->setObjectName(QStringLiteral("updateProgress"));
  window_->setWindowModality(Qt::ApplicationModal);
  window_->setFixedSize(kFieldWidth, kFieldHeight + kStripHeight);
  window_->setFont(common::TahomaFont());
  auto* field = new QLabel(QStringLiteral("\r\nDownloading ... please wait !"), window_);
  field->setGeometry(0, 0, kFieldWidth, kFieldHeight);
  field->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  field->setFrameStyle(QFrame::Box | QFrame::Plain);
  field->setAutoFillBackground(true);
  QPalette white = field->palette();
  white.setColor(QPalette::Window, Qt::white);
  field->setPalette(white);
  field_ = field;
  bar_ = new QProgressBar(window_);
  bar_->setGeometry(10, 50, 150, 20);
  bar_->setRange(0, 100);
  bar_->setValue(0);
  bar_->setTextVisible(false);
  cancel_ = new QPushButton(QCoreApplication::translate("editor::UpdateProgressWindow", "Cancel"), window_);
  cancel_->setGeometry((kFieldWidth - 76) / 2, kFieldHeight + (kStripHeight - 24) / 2, 76, 24);
  QObject::connect(cancel_, &QPushButton::clicked, window_, [this] { Cancel(); });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window_);
  QObject::connect(escape, &QShortcut::activated, window_, [this] { Cancel(); });
}

// Null when the owner has already deleted the window; deleting null does nothing.
UpdateProgressWindow::~UpdateProgressWindow() { delete window_.data(); }

void UpdateProgressWindow::Show() {
  if (!window_) return;
  bar_->setValue(0);
  cancel_->setEnabled(true);
  if (owner_) {
    // The field is centred, as it was before the window had a Cancel strip.
    const QPoint centre = owner_->mapToGlobal(owner_->rect().center());
    window_->move(centre.x() - kFieldWidth / 2, centre.y() - kFieldHeight / 2);
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
  cancel_->setFocus();
  // Lets the window paint now, but leaves clicks and keys queued until a later loop handles them.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void UpdateProgressWindow::WaitFor(BackgroundTask& task) {
  task_ = &task;
  if (!task.Finished()) {
    QEventLoop loop;
    QTimer poll;
    // Polling keeps the bar's updates on the window's own thread, as Qt requires of widgets.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      SetPercent(task.Percent());
      if (task.Finished()) loop.quit();
    });
    poll.start(kPollMs);
    loop.exec();
  }
  // The loop also ends when the application quits under it: the download must not outlive the wait.
  if (!task.Finished()) task.Cancel();
  task.Wait();
  // A task that finished before the loop was never polled, so the bar gets its final value here.
  SetPercent(task.Percent());
  task_ = nullptr;
}

void UpdateProgressWindow::SetPercent(int percent) {
  if (window_) bar_->setValue(qBound(0, percent, 100));
}

void UpdateProgressWindow::Cancel() {
  if (task_ == nullptr) return;
  task_->Cancel();
  // Cancelling does not end the loop: WaitFor runs on until a poll sees the task finished. The
  // button stays grey until the next Show.
  if (window_) cancel_->setEnabled(false);
}

void UpdateProgressWindow::Close() {
  if (window_) window_->hide();
}

}  // namespace editor
