#include "common/atomic_file.h"

#include "common/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#if defined(_WIN32)
#include <windows.h>

#include <random>
#include <utility>

#include "common/windows_error.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace common {
namespace {

#if !defined(_WIN32)
std::string Reason(const std::filesystem::path& path, int err) { return path.string() + ": " + std::strerror(err); }
#endif

// The file a save to path replaces: path itself, or the file its chain of symbolic links ends at (a
// dangling link names the file to make). Replacing the link itself would leave the file it points to
// with the old content and turn the link into a plain file.
bool ResolveSaveTarget(const std::filesystem::path& path, std::filesystem::path& target, std::string& error) {
  std::filesystem::path current = path;
  for (int hops = 0; hops < 40; ++hops) {  // the system's own limit on a chain of links
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, ec)) || ec) {
      target = current;
      return true;
    }
    const std::filesystem::path next = std::filesystem::read_symlink(current, ec);
    if (ec) {
      error = path.string() + ": " + ec.message();
      return false;
    }
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  error = path.string() + ": too many levels of symbolic links";
  return false;
}

// A save replaces regular files only: a FIFO, a device or a folder at the target is no file of ours,
// and renaming over it would swap a plain file in for it.
bool CheckSaveTarget(const std::filesystem::path& path, const std::filesystem::path& target, std::string& error) {
  const std::string kind = NotAFileKind(target);
  if (kind.empty()) return true;
  const std::string name = target == path ? path.string() : path.string() + " (a link to " + target.string() + ")";
  error = name + ": " + kind + ", not a file; nothing was written";
  return false;
}

}  // namespace

#if defined(_WIN32)

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  std::filesystem::path target;
  if (!ResolveSaveTarget(path, target, error) || !CheckSaveTarget(path, target, error)) return false;
  auto reason = [&](DWORD err) { return path.string() + ": " + WindowsErrorText(err); };
  // The same name form as mkstemp's below, so a leftover is recognised on every platform. CREATE_NEW
  // never opens a file that is there already; another name is drawn then.
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::filesystem::path temp;
  HANDLE handle = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
    std::string suffix(6, 'X');
    for (char& c : suffix) c = kLetters[random() % (sizeof kLetters - 1)];
    temp = target.parent_path() / ("." + target.filename().string() + "." + suffix);
    handle = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (handle == INVALID_HANDLE_VALUE) {
    error = reason(::GetLastError());
    return false;
  }
  auto fail = [&](DWORD err) {
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    ::DeleteFileW(temp.c_str());
    error = reason(err);
    return false;
  };
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    DWORD written = 0;
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(left, std::size_t{1} << 30));
    if (!::WriteFile(handle, data, ask, &written, nullptr)) return fail(::GetLastError());
    if (written == 0) return fail(ERROR_WRITE_FAULT);
    data += written;
    left -= written;
  }
  if (!::FlushFileBuffers(handle)) return fail(::GetLastError());
  const HANDLE closing = std::exchange(handle, INVALID_HANDLE_VALUE);
  if (!::CloseHandle(closing)) return fail(::GetLastError());
  // The replaced file's attributes (hidden, archive, ...) carry over, as its mode does on POSIX. A
  // read-only file is not replaced (the attribute says the file is not to change; not every system
  // refuses the move over it).
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    ::DeleteFileW(temp.c_str());
    error = path.string() + ": the file is read-only";
    return false;
  }
  if (attributes != INVALID_FILE_ATTRIBUTES)
    ::SetFileAttributesW(temp.c_str(), attributes & ~(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
  // One rename that replaces the old file, on disk when it returns: a reader sees the old or the new
  // file whole, never a part.
  if (!::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return fail(::GetLastError());
  return true;
}

#else

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  std::filesystem::path target;
  if (!ResolveSaveTarget(path, target, error) || !CheckSaveTarget(path, target, error)) return false;
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  int fd = mkstemp(pattern.data());
  if (fd < 0) {
    error = Reason(path, errno);
    return false;
  }
  // Held until the file is renamed or removed: a sweep for leftovers of killed saves (at the next
  // start of an editor) leaves the file alone while this save runs.
  flock(fd, LOCK_EX);
  auto fail = [&](int err) {
    close(fd);
    unlink(pattern.c_str());
    error = Reason(path, err);
    return false;
  };
  // Keep the permissions of the file being replaced; a new file gets the usual 0666 less umask.
  struct stat old {};
  if (stat(target.c_str(), &old) == 0) {
    fchmod(fd, old.st_mode & 07777);
  } else {
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  if (fsync(fd) != 0) return fail(errno);
  if (close(fd) != 0) {
    int err = errno;
    unlink(pattern.c_str());
    error = Reason(path, err);
    return false;
  }
  if (rename(pattern.c_str(), target.c_str()) != 0) {
    int err = errno;
    unlink(pattern.c_str());
    error = Reason(path, err);
    return false;
  }
  // Make the rename itself durable.
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

#endif

bool IsAtomicSaveTemporary(std::string_view fileName, std::string* savedName) {
  // "." + name + "." + six of [A-Za-z0-9]
  if (fileName.size() < 1 + 1 + 1 + 6 || fileName.front() != '.' || fileName[fileName.size() - 7] != '.') return false;
  for (char c : fileName.substr(fileName.size() - 6)) {
    const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letterOrDigit) return false;
  }
  const std::string_view name = fileName.substr(1, fileName.size() - 8);
  if (name.empty() || name == "." || name == "..") return false;
  if (savedName != nullptr) *savedName = std::string(name);
  return true;
}

namespace {

// Whether a save holds the lock of the temporary file at path, that is, is writing it now.
bool SaveInProgress(const std::filesystem::path& path) {
#if defined(_WIN32)
  // A save holds its temporary file open without sharing it: any other open fails meanwhile.
  HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_SHARING_VIOLATION;
  ::CloseHandle(handle);
  return false;
#else
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return held;
#endif
}

}  // namespace

int RemoveInterruptedSaves(const std::filesystem::path& folder, std::filesystem::file_time_type before,
                           const std::function<bool(const std::string&)>& ours) {
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string saved;
    if (!IsAtomicSaveTemporary(it->path().filename().string(), &saved) || (ours && !ours(saved))) continue;
    std::error_code fileError;
    if (!std::filesystem::is_regular_file(it->symlink_status(fileError)) || fileError) continue;
    if (std::filesystem::last_write_time(it->path(), fileError) >= before || fileError) continue;
    if (SaveInProgress(it->path())) continue;
    if (std::filesystem::remove(it->path(), fileError)) ++removed;
  }
  return removed;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  return ReadRegularFile(path).ToOptional();
}

}  // namespace common
