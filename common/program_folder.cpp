/*
 * Picks the folder a program works in and looks files up by name inside a folder. The pick tests
 * the executable's folder by creating a file there, then falls back to environment variables and
 * last to the temporary folder. A plain file lookup checks the name before a path is built from
 * it, then matches it without regard to case, then requires a regular file. Nothing is kept
 * between calls.
 */
#include "common/program_folder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace common {

// The four-iterator std::equal also compares lengths, so a mere prefix is unequal. Just A to Z are
// folded: "Chair.PNG" equals "chair.png", but an accented capital differs from its small letter.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

bool FolderIsWritable(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return false;
  std::filesystem::path probe = folder / ".write-probe";
  // Opening the stream truncates and the removal deletes, so names already taken are passed over:
  // .write-probe, then .write-probe0, .write-probe1, up to .write-probe99.
  for (int i = 0; std::filesystem::exists(probe, ec) && i < 100; ++i)
    probe = folder / (".write-probe" + std::to_string(i));
  {
    // The inner scope closes the stream before the removal, as Windows does not delete a file that
    // is still open this way.
    std::ofstream out(probe, std::ios::binary);
    if (!out) return false;
  }
  std::filesystem::remove(probe, ec);
  return true;
}

std::filesystem::path ChooseProgramFolder(const std::filesystem::path& executableFolder, std::string_view programName) {
  if (FolderIsWritable(executableFolder)) return executableFolder;
  std::filesystem::path base;
#if defined(_WIN32)
  // The user's local application data folder, which is not copied between machines with a roaming
  // profile: the working folders hold scratch files and caches.
  if (const wchar_t* local = ::_wgetenv(L"LOCALAPPDATA");
      local && *local && std::filesystem::path(local).is_absolute()) {
    base = local;
  } else if (const wchar_t* profile = ::_wgetenv(L"USERPROFILE"); profile && *profile) {
    base = std::filesystem::path(profile) / "AppData" / "Local";
  } else {
    base = std::filesystem::temp_directory_path();
  }
#else
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
#endif
  return base / std::string(programName);
}

std::filesystem::path FindIgnoringCase(const std::filesystem::path& folder, std::string_view name) {
#if defined(_WIN32)
  // The file system itself looks names up without regard to case; FindFirstFileW gives the name as it
  // is stored, which is the one to show and keep. A name with wildcards matches no file here.
  if (name.empty() || name.find_first_of("*?") != std::string_view::npos) return {};
  const std::filesystem::path asked = folder / std::string(name);
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW(asked.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return {};
  ::FindClose(search);
  return asked.parent_path() / found.cFileName;
#else
  std::error_code ec;
  std::filesystem::path exact = folder / std::string(name);
  if (std::filesystem::exists(exact, ec)) return exact;
  std::vector<std::filesystem::path> matches;
  // A failed open or increment sets ec and ends the loop; matches found before the error still
  // count.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (EqualsIgnoringCase(it->path().filename().string(), name)) matches.push_back(it->path());
  }
  if (matches.empty()) return {};
  std::sort(matches.begin(), matches.end());  // the same pick on every run when several differ in case
  return matches.front();
#endif
}

bool IsPlainFileName(std::string_view name) {
  // Two dots are refused anywhere, so "a..b.png" fails as well as "../b.png".
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  // A string_view can carry a NUL, at which a system call would end the name.
  return name.find_first_of("/\\:") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::filesystem::path FindPlainFileIn(const std::filesystem::path& folder, std::string_view name) {
  if (!IsPlainFileName(name)) return {};
  std::filesystem::path path = FindIgnoringCase(folder, name);
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return {};
  return path;
}

std::vector<std::string> ListFilesSorted(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // The entry's own error code keeps one unreadable type from setting ec and ending the whole
    // listing.
    std::error_code typeError;
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace common
