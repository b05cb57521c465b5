/*
 * Turns the executable's directory into the program's working folder.
 */
#include "editor/shell/qt/program_start.h"

#include <system_error>

#include "common/program_folder.h"

namespace editor {

std::filesystem::path EnterProgramFolder(const QString& applicationDir, const char* programName) {
  std::filesystem::path folder =
      common::ChooseProgramFolder(std::filesystem::path(applicationDir.toStdString()), programName);
  // The error_code overloads report failure without throwing; the chosen path is returned
  // regardless.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::filesystem::current_path(folder, ec);
  return folder;
}

}  // namespace editor
