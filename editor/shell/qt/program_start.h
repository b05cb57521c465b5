#pragma once

#include <QString>
#include <filesystem>

namespace editor {

// Chooses the program folder for the executable at applicationDir (its own folder when writable,
// otherwise the user's data folder), creates it and makes it the current directory.
std::filesystem::path EnterProgramFolder(const QString& applicationDir, const char* programName);

}  // namespace editor
