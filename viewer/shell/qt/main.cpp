#include <QApplication>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "common/program_folder.h"
#include "common/qt/end_signals.h"
#include "common/qt/ui_translations.h"
#include "common/terminal_request.h"
#include "viewer/shell/dispatcher.h"
#include "viewer/shell/qt/viewer_window.h"

namespace {

constexpr const char* kViewerUsage =
    "Usage: cubestead [FILE]\n"
    "       cubestead [--view=top|front|side|three-quarter] [--shading] [--depth-buffer] FILE\n"
    "       cubestead --help | --version\n"
    "Cubestead, the 3D block viewer. Shows FILE: a scene (.3db), an ASCII (.stla) or binary (.stlb)\n"
    "STL file, or a .stl file of either kind; without one, the file it showed last, or a sphere.\n"
    "The whole command line after the options is the file name, so blanks in it need no quotes.\n"
    "  --view=VIEW      show FILE from the top, front, side or front right above\n"
    "  --shading        shaded surfaces for this run (the settings file keeps its own choice)\n"
    "  --depth-buffer   exact visibility for this run\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
  // Answered on the terminal before Qt starts: no display is needed and no window opens.
  switch (common::TerminalRequestOf(argc, argv)) {
    case common::TerminalRequest::Help: std::cout << kViewerUsage; return 0;
    case common::TerminalRequest::Version: std::cout << "cubestead " << viewer::kViewerVersion << "\n"; return 0;
    case common::TerminalRequest::None: break;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("cubestead"));
  // The desktop's language, when the program has a catalogue for it; English otherwise.
  common::InstallTranslations(common::TranslationsFolder(), QStringLiteral("cubestead"));
  std::filesystem::path folder =
      common::ChooseProgramFolder(std::filesystem::path(QApplication::applicationDirPath().toStdString()), "cubestead");
  // The scene path is everything after the program name; Qt has taken its own options out. A
  // relative path names a file from where the viewer was started, not from its program folder.
  const QStringList qtArguments = QApplication::arguments();
  std::vector<std::string> arguments;
  for (qsizetype i = 1; i < qtArguments.size(); ++i) arguments.push_back(qtArguments[i].toStdString());
  std::error_code ec;
  const viewer::ViewerCommandLine line = viewer::ParseViewerCommandLine(arguments);
  if (!line.Path.empty() && std::filesystem::path(line.Path).is_relative()) {
    const std::filesystem::path absolute = std::filesystem::absolute(line.Path, ec);
    if (!ec) {
      arguments = line.Options;
      arguments.push_back(absolute.string());
    }
  }
  std::filesystem::create_directories(folder, ec);
  std::filesystem::current_path(folder, ec);
  viewer::ViewerWindow window(folder, arguments, viewer::ViewerStart::WhenShown);
  // A session ending or Ctrl+C closes the window as the user would, so the settings are written.
  common::CloseOnEndSignals(window);
  window.show();
  return QApplication::exec();
}
