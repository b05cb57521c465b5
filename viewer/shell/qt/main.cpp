#include <QApplication>
#include <string>
#include <system_error>
#include <vector>

#include "common/program_folder.h"
#include "viewer/shell/qt/viewer_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("cubestead"));
  std::filesystem::path folder = common::ChooseProgramFolder(
      std::filesystem::path(QApplication::applicationDirPath().toStdString()), "cubestead");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::filesystem::current_path(folder, ec);
  // The scene path is everything after the program name; Qt has taken its own options out.
  const QStringList qtArguments = QApplication::arguments();
  std::vector<std::string> arguments;
  for (qsizetype i = 1; i < qtArguments.size(); ++i) arguments.push_back(qtArguments[i].toStdString());
  viewer::ViewerWindow window(folder, arguments);
  window.show();
  return QApplication::exec();
}
