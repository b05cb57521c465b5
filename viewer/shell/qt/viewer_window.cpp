#include "viewer/shell/qt/viewer_window.h"

#include <QCloseEvent>
#include <QShowEvent>

#include "common/qt/window_placement.h"

#include "viewer/shell/viewer_settings_file.h"

namespace viewer {

ViewerWindow::ViewerWindow(std::filesystem::path programFolder, QWidget* parent)
    : QMainWindow(parent), programFolder_(std::move(programFolder)) {
  LoadViewerSettingsFile(programFolder_, settings_);
  setWindowTitle(QStringLiteral("Cubestead  1.1"));
  common::ApplyOuterPlacement(*this, settings_.Left, settings_.Top, settings_.Width, settings_.Height);
}

void ViewerWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!placed_) {
    // Now the frame margins are known: size the outer frame as the settings ask.
    placed_ = true;
    common::ApplyOuterPlacement(*this, settings_.Left, settings_.Top, settings_.Width, settings_.Height);
  }
}

void ViewerWindow::closeEvent(QCloseEvent* event) {
  const QRect frame = frameGeometry();
  settings_.Left = frame.x();
  settings_.Top = frame.y();
  settings_.Width = frame.width();
  settings_.Height = frame.height();
  std::string error;
  SaveViewerSettingsFile(programFolder_, settings_, error);
  event->accept();
}

}  // namespace viewer
