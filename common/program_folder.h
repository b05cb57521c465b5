#pragma once
// Where a program keeps its working folders and settings file.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// The folder of the executable when it is writable (a portable or build-tree copy); otherwise the
// user's data folder for the program: $XDG_DATA_HOME/programName, or ~/.local/share/programName when
// XDG_DATA_HOME is unset or not absolute. The result is not created here.
std::filesystem::path ChooseProgramFolder(const std::filesystem::path& executableFolder, std::string_view programName);

// True when a file can be created in folder (checked by creating and removing a probe file).
bool FolderIsWritable(const std::filesystem::path& folder);

// The entry of folder named name, found first exactly and then without regard to ASCII case; empty
// when there is none.
std::filesystem::path FindIgnoringCase(const std::filesystem::path& folder, std::string_view name);

// A plain file name, which can only name an entry of the folder it is looked for in: not empty, not
// "." and without "..", folder separators ("/", "\\"), a drive colon or a NUL character. Picture names
// come from layout records and catalogues that may have been made elsewhere.
bool IsPlainFileName(std::string_view name);

// The regular file name inside folder, found as FindIgnoringCase finds it; empty when name is not a
// plain file name or what it finds is not a regular file (a folder, a FIFO, a device).
std::filesystem::path FindPlainFileIn(const std::filesystem::path& folder, std::string_view name);

// The names of the regular files in folder, sorted; an unreadable folder gives none.
std::vector<std::string> ListFilesSorted(const std::filesystem::path& folder);

// Case-insensitive ASCII comparison of two names.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace common
