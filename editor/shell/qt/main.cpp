#include <QApplication>
#include <QIcon>

#include "common/qt/end_signals.h"
#include "editor/shell/dispatcher.h"
#include "editor/shell/qt/main_window.h"
#include "editor/shell/qt/program_start.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("roomvale"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/logo.svg")));
  std::filesystem::path folder = editor::EnterProgramFolder(QApplication::applicationDirPath(), "roomvale");
  editor::MainWindow window(folder);
  common::CloseOnEndSignals(window);
  window.show();
  const int status = QApplication::exec();
  // A downloaded update is installed and started once the window has gone.
  std::string error;
  if (!editor::FinishUpdate(window.State(), window, error)) return 1;
  return status;
}
