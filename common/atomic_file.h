#pragma once
// Whole-file writes that never leave a half-written file behind.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// Writes bytes to a temporary file in the same folder, flushes it to disk and renames it over path.
// Returns false with a reason (naming the file) when any step fails; the previous file at path is
// then untouched and the temporary file is removed.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// The whole file, or nothing when it cannot be opened or read or is not a regular file (see
// ReadRegularFile, which also says why).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace common
