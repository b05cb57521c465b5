#include <QApplication>
#include <QIcon>
#include <iostream>
#include <system_error>

#include "common/qt/end_signals.h"
#include "common/qt/ui_translations.h"
#include "common/terminal_request.h"
#include "editor/shell/commands.h"
#include "editor/shell/dispatcher.h"
#include "editor/shell/editor_arguments.h"
#include "editor/shell/qt/main_window.h"
#include "editor/shell/qt/program_start.h"

int main(int argc, char** argv) {
  // Answered on the terminal before Qt starts: no display is needed and no window opens.
  switch (common::TerminalRequestOf(argc, argv)) {
    case common::TerminalRequest::Help: std::cout << editor::kEditorUsage; return 0;
    case common::TerminalRequest::Version: std::cout << "roomvale " << editor::kVersionText << "\n"; return 0;
    case common::TerminalRequest::None: break;
  }
  std::error_code ec;
  const std::filesystem::path startFolder = std::filesystem::current_path(ec);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("roomvale"));
  // The desktop's language, when the program has a catalogue for it; English otherwise.
  common::InstallTranslations(common::TranslationsFolder(), QStringLiteral("roomvale"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/logo.svg")));
  // Qt has taken its own options out; a relative layout path names a file from where the editor was
  // started, not from its program folder.
  std::vector<std::string> arguments;
  const QStringList qtArguments = QApplication::arguments();
  for (qsizetype i = 1; i < qtArguments.size(); ++i) arguments.push_back(qtArguments[i].toStdString());
  const editor::EditorArguments start = editor::ParseEditorArguments(arguments, startFolder);
  if (!start.Error.empty()) {
    std::cerr << "roomvale: " << start.Error << "\n" << editor::kEditorUsage;
    return 2;
  }
  std::filesystem::path folder = editor::EnterProgramFolder(QApplication::applicationDirPath(), "roomvale");
  editor::MainWindow window(folder);
  common::CloseOnEndSignals(window);
  window.show();
  if (!start.Layout.empty()) window.OpenCommandLineLayout(start.Layout);
  const int status = QApplication::exec();
  // A downloaded update is installed and started once the window has gone.
  if (!editor::FinishUpdate(window.State(), window)) return 1;
  return status;
}
