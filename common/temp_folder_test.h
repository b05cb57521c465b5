#pragma once
// A fresh temporary folder for a test. The name is the prefix and a random suffix, and the folder is
// created in the same step (mkdtemp), so tests of two checkouts running at once on one machine never
// share a folder, and a folder left by a crashed run is never reused.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace common::testing {

// The new, empty folder (owner-only) under the system's temporary folder; empty when it cannot be
// made. The caller removes it.
inline std::filesystem::path MakeTempFolder(std::string_view prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

}  // namespace common::testing
