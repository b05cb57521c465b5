#pragma once
// Whole-file writes that never leave a half-written file behind.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// Writes bytes to a temporary file in the same folder, flushes it to disk and renames it over path.
// When path is a symbolic link, the file it leads to is replaced (the link stays); a FIFO, a device
// or a folder there is refused. Returns false with a reason (naming the file) when any step fails;
// the previous file at path is then untouched and the temporary file is removed. The temporary file
// is named "." + the file's name + "." + six letters or digits (see IsAtomicSaveTemporary).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// Whether fileName (no folder) has the form of WriteFileAtomically's temporary files, and the name of
// the file it was to replace.
bool IsAtomicSaveTemporary(std::string_view fileName, std::string* savedName = nullptr);

// Removes the temporary files of saves that never finished (the saving process was killed) from
// folder: files of the temporary name form whose saved name ours accepts (every name when ours is
// empty), last written before `before`, and not being written now (a save holds a lock on its
// temporary file until it is renamed). Links and other special files are left alone. Returns how
// many were removed.
int RemoveInterruptedSaves(const std::filesystem::path& folder, std::filesystem::file_time_type before,
                           const std::function<bool(const std::string&)>& ours);

// The whole file, or nothing when it cannot be opened or read or is not a regular file (see
// ReadRegularFile, which also says why).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace common
