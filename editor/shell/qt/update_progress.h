#pragma once
// The progress window of the online update: a borderless pop-up whose 170 x 90 bordered white field
// with "Downloading ... please wait !" and the progress bar is centred over the main window's client
// area, with a Cancel button in a strip below the field. While the download runs on its own thread
// the window is modal and runs the event loop, so the editor repaints and stays alive; Cancel, Escape
// or closing the main window stop the download.

#include <QPointer>
#include <QWidget>

#include "editor/features/online_update.h"

class QProgressBar;
class QPushButton;

namespace editor {

class UpdateProgressWindow final : public UpdateProgressPort {
 public:
  // owner: the widget whose client area the window is centred over (may be null).
  explicit UpdateProgressWindow(QWidget* owner);
  ~UpdateProgressWindow() override;

  void Show() override;
  // Runs the event loop until task has finished, showing its progress; Cancel cancels it. When the
  // loop is ended from outside (the application quitting) the task is cancelled and waited for.
  void WaitFor(BackgroundTask& task) override;
  void Close() override;

  void SetPercent(int percent);
  // A download is running in WaitFor.
  bool Busy() const { return task_ != nullptr; }
  // Cancels the running download, if any.
  void Cancel();

  QWidget* Window() const { return window_; }
  QWidget* Field() const { return field_; }
  QProgressBar* Bar() const { return bar_; }
  QPushButton* CancelButton() const { return cancel_; }

 private:
  QPointer<QWidget> owner_;
  QPointer<QWidget> window_;  // owned; deleted with the owner when that goes first
  QWidget* field_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QPushButton* cancel_ = nullptr;
  BackgroundTask* task_ = nullptr;
};

}  // namespace editor
