#pragma once
// The starter library: a catalogue and pictures that a program folder without a catalogue receives
// at start, so a new user can furnish a room at once.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/result.h"

namespace editor {

struct StarterLibrary {
  std::string Catalogue;                                      // the text of "files/library.txt"
  std::vector<std::pair<std::string, std::string>> Pictures;  // file name inside "images", bytes
};

// Reads a starter library from a folder holding "library.txt" and an "images" folder; nothing when
// the catalogue is missing.
std::optional<StarterLibrary> ReadStarterLibrary(const std::filesystem::path& folder);

// When programFolder has no "files/library.txt", writes the starter's pictures that "images" does not
// hold yet (a user's own picture of the same name is kept) and then the catalogue, each by atomic
// replace. An existing catalogue is never touched. Fails with the reason when a write fails; the
// catalogue is then not written, so the next start tries again.
common::Status InstallStarterLibrary(const std::filesystem::path& programFolder, const StarterLibrary& starter);

}  // namespace editor
