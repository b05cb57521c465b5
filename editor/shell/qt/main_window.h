#pragma once

#include <QMainWindow>
#include <filesystem>

#include "editor/document/editor_settings.h"

namespace editor {

// The editor's main window. It reads the settings file when it is built and writes it when it closes.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(std::filesystem::path programFolder, QWidget* parent = nullptr);

  const EditorSettings& Settings() const { return settings_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  std::filesystem::path programFolder_;
  bool placed_ = false;
  EditorSettings settings_;
};

}  // namespace editor
