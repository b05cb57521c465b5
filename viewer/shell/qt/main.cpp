#include <QApplication>
#include <system_error>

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
  viewer::ViewerWindow window(folder);
  window.show();
  return QApplication::exec();
}
