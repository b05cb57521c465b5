#include <QApplication>
#include <string>
#include <system_error>
#include <vector>

#include "common/program_folder.h"
#include "common/qt/end_signals.h"
#include "viewer/shell/qt/viewer_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("cubestead"));
  std::filesystem::path folder = common::ChooseProgramFolder(
      std::filesystem::path(QApplication::applicationDirPath().toStdString()), "cubestead");
  // The scene path is everything after the program name; Qt has taken its own options out. A
  // relative path names a file from where the viewer was started, not from its program folder.
  const QStringList qtArguments = QApplication::arguments();
  std::vector<std::string> arguments;
  for (qsizetype i = 1; i < qtArguments.size(); ++i) arguments.push_back(qtArguments[i].toStdString());
  std::error_code ec;
  const std::string path = viewer::CommandLinePath(arguments);
  if (!path.empty() && std::filesystem::path(path).is_relative()) {
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (!ec) arguments = {absolute.string()};
  }
  std::filesystem::create_directories(folder, ec);
  std::filesystem::current_path(folder, ec);
  viewer::ViewerWindow window(folder, arguments, viewer::ViewerStart::WhenShown);
  // A session ending or Ctrl+C closes the window as the user would, so the settings are written.
  common::CloseOnEndSignals(window);
  window.show();
  return QApplication::exec();
}
