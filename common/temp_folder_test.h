#pragma once
// A fresh temporary folder for a test. The name is the prefix and a random suffix, and the folder is
// created in the same step (mkdtemp), so tests of two checkouts running at once on one machine never
// share a folder, and a folder left by a crashed run is never reused.

#include <stdlib.h>

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

namespace common::testing {

// The new, empty folder (owner-only) under the system's temporary folder; empty when it cannot be
// made. The caller removes it.
inline std::filesystem::path MakeTempFolder(std::string_view prefix) {
#if defined(_WIN32)
  // No mkdtemp: a random suffix, and create_directory, which makes the folder only when nothing is
  // there (a name taken already draws another).
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix(6, 'x');
    for (char& c : suffix) c = kLetters[random() % (sizeof kLetters - 1)];
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / (std::string(prefix) + suffix);
    std::error_code ec;
    if (std::filesystem::create_directory(folder, ec)) return folder;
  }
  return {};
#else
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
#endif
}

}  // namespace common::testing
