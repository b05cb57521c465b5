/*
 * Turns the files of the layouts folder into numbered menu entries, and a chosen number back into
 * a path. No state is kept between the two steps: the caller passes the entries on, and the disk
 * is looked at again, so a file deleted meanwhile gives nothing.
 */
#include "editor/shell/layout_menu.h"

#include <system_error>

#include "common/program_folder.h"
#include "editor/shell/commands.h"

namespace editor {
namespace {

bool HasDatExtension(const std::string& name) {
  // The length is tested first because size() - 4 would wrap for shorter names and make substr
  // throw.
  return name.size() > 4 && common::EqualsIgnoringCase(std::string_view(name).substr(name.size() - 4), ".dat");
}

}  // namespace

std::vector<LayoutMenuEntry> LayoutMenuEntries(const std::filesystem::path& programFolder, int32_t baseCommand) {
  std::vector<LayoutMenuEntry> entries;
  for (const std::string& name : common::ListFilesSorted(programFolder / "layouts")) {
    if (!HasDatExtension(name)) continue;
    if (static_cast<int32_t>(entries.size()) >= kLayoutListSpan - 1) break;
    entries.push_back({baseCommand + 1 + static_cast<int32_t>(entries.size()), name.substr(0, name.size() - 4)});
  }
  if (entries.empty()) entries.push_back({baseCommand, kNoLayoutFilesText});
  return entries;
}

std::optional<std::filesystem::path> LayoutOfMenuCommand(const std::filesystem::path& programFolder,
                                                         const std::vector<LayoutMenuEntry>& entries, int32_t command) {
  for (const LayoutMenuEntry& e : entries) {
    if (e.Command != command) continue;
    const std::filesystem::path folder = programFolder / "layouts";
    const std::string fileName = e.Text + ".dat";
    std::filesystem::path path = common::FindIgnoringCase(folder, fileName);
    std::error_code ec;
    // With the error_code a disk error does not throw but counts as no file.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    return path;
  }
  return std::nullopt;
}

}  // namespace editor
