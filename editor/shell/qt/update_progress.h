#pragma once
// The progress window of the online update: a borderless 170 x 90 pop-up centred over the main
// window's client area, a bordered white field with "Downloading ... please wait !" and a progress bar.

#include <QPointer>
#include <QWidget>

#include "editor/features/online_update.h"

class QProgressBar;

namespace editor {

class UpdateProgressWindow final : public UpdateProgressPort {
 public:
  // owner: the widget whose client area the window is centred over (may be null).
  explicit UpdateProgressWindow(QWidget* owner);
  ~UpdateProgressWindow() override;

  void Show() override;
  // Sets the bar and lets the window repaint while the transfer holds the user-interface thread.
  void SetPercent(int percent) override;
  void Close() override;

  QWidget* Window() const { return window_; }
  QProgressBar* Bar() const { return bar_; }

 private:
  QPointer<QWidget> owner_;
  QPointer<QWidget> window_;  // owned; deleted with the owner when that goes first
  QProgressBar* bar_ = nullptr;
};

}  // namespace editor
