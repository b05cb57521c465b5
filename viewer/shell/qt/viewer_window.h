#pragma once

#include <QMainWindow>
#include <filesystem>

#include "viewer/render/viewer_settings.h"

namespace viewer {

// The viewer's main window. It reads cubestead.ini when it is built and writes it when it closes.
class ViewerWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit ViewerWindow(std::filesystem::path programFolder, QWidget* parent = nullptr);

  const ViewerSettings& Settings() const { return settings_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  std::filesystem::path programFolder_;
  bool placed_ = false;
  ViewerSettings settings_;
};

}  // namespace viewer
