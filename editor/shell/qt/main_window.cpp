#include "editor/shell/qt/main_window.h"

#include <QCloseEvent>
#include <QShowEvent>

#include "common/qt/window_placement.h"

#include "editor/features/settings_file.h"

namespace editor {

MainWindow::MainWindow(std::filesystem::path programFolder, QWidget* parent)
    : QMainWindow(parent), programFolder_(std::move(programFolder)) {
  std::string error;
  SettingsIO("get", programFolder_, settings_, true, error);
  setWindowTitle(QStringLiteral("Roomvale 1.22"));
  common::ApplyOuterPlacement(*this, settings_.Left, settings_.Top, settings_.Width, settings_.Height);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!placed_) {
    // Now the frame margins are known: size the outer frame as the settings ask.
    placed_ = true;
    common::ApplyOuterPlacement(*this, settings_.Left, settings_.Top, settings_.Width, settings_.Height);
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  const bool normal = common::HasNormalPlacement(*this);
  if (normal) {
    const QRect frame = frameGeometry();
    settings_.Left = frame.x();
    settings_.Top = frame.y();
    settings_.Width = frame.width();
    settings_.Height = frame.height();
  }
  std::string error;
  SettingsIO("save", programFolder_, settings_, normal, error);
  event->accept();
}

}  // namespace editor
