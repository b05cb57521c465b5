#pragma once
// Whole-file writes that never leave a half-written file behind.

#include <filesystem>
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

// The whole file, or nothing when it cannot be opened or read or is not a regular file (see
// ReadRegularFile, which also says why).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace common
