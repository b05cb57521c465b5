#pragma once
// The Open and Import drop-down menus, built from the layouts folder each time their arrow is pressed.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor/shell/shell_state.h"

namespace editor {

inline constexpr const char* kNoLayoutFilesText = "No layout files found!";

// The entries for the files of programFolder/"layouts" whose names end in ".dat" (in any case),
// sorted: the n-th (from 0) is baseCommand + 1 + n with the file's name without extension. With no
// such file the single entry is baseCommand with "No layout files found!". At most 999 files are
// listed, so every command stays inside its range.
std::vector<LayoutMenuEntry> LayoutMenuEntries(const std::filesystem::path& programFolder, int32_t baseCommand);

// The layout file that a list command names: programFolder/"layouts"/(entry text + ".dat"), found
// again without regard to case; nothing when the command names no entry or no existing file.
std::optional<std::filesystem::path> LayoutOfMenuCommand(const std::filesystem::path& programFolder,
                                                         const std::vector<LayoutMenuEntry>& entries, int32_t command);

}  // namespace editor
