/*
 * Loads a catalogue with its pictures into memory and writes such a set into a program folder. The
 * two steps share only the StarterLibrary value, so a caller can also build one by hand. The
 * presence of the catalogue file alone decides whether anything is installed, which is why it is
 * written last.
 */
#include "editor/features/starter_library.h"

#include <system_error>

#include "common/atomic_file.h"
#include "common/program_folder.h"
#include "editor/features/image_library.h"

namespace editor {

std::optional<StarterLibrary> ReadStarterLibrary(const std::filesystem::path& folder) {
  std::optional<std::string> catalogue = common::ReadWholeFile(folder / "library.txt");
  if (!catalogue) return std::nullopt;
  StarterLibrary starter;
  starter.Catalogue = std::move(*catalogue);
  for (const std::string& name : common::ListFilesSorted(folder / "images")) {
    // A picture that cannot be read is left out and the rest still load.
    if (std::optional<std::string> bytes = common::ReadWholeFile(folder / "images" / name))
      starter.Pictures.emplace_back(name, std::move(*bytes));
  }
  return starter;
}

common::Status InstallStarterLibrary(const std::filesystem::path& programFolder, const StarterLibrary& starter) {
  const std::filesystem::path catalogue = programFolder / kLibraryCatalogue;
  std::error_code ec;
  // When the check itself fails, this also returns success and writes nothing, since a catalogue
  // might be there.
  if (std::filesystem::exists(catalogue, ec) || ec) return {};
  const std::filesystem::path images = programFolder / kLibraryImages;
  std::filesystem::create_directories(images, ec);
  std::filesystem::create_directories(catalogue.parent_path(), ec);
  for (const auto& [name, bytes] : starter.Pictures) {
    // Names come from our own resources; anything with a folder part is skipped all the same.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") continue;
    // Case is ignored: Twin.PNG in the folder keeps twin.png from being written. Pictures from an
    // attempt that failed halfway are passed over here too.
    if (!common::FindIgnoringCase(images, name).empty()) continue;
    if (std::string error; !common::WriteFileAtomically(images / name, bytes, error)) return common::Fail(error);
  }
  if (std::string error; !common::WriteFileAtomically(catalogue, starter.Catalogue, error)) return common::Fail(error);
  return {};
}

}  // namespace editor
