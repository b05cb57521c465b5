#include "common/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#if defined(_WIN32)
#include <windows.h>

#include "common/windows_error.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace common {
namespace {

Failure NotRegular(const std::filesystem::path& path, const char* what) {
  return Fail(path.string() + ": " + what + ", not a file");
}

}  // namespace

std::string NotAFileKind(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return {};
  if (std::filesystem::is_directory(status)) return "a folder";
  if (std::filesystem::is_fifo(status)) return "a pipe";
  if (std::filesystem::is_socket(status)) return "a socket";
  return "a device";
}

std::string ByteCountText(uint64_t bytes) {
  static constexpr const char* kUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
  if (bytes == 1) return "1 byte";
  if (bytes < 1024) return std::to_string(bytes) + " bytes";
  double value = static_cast<double>(bytes) / 1024.0;
  std::size_t unit = 0;
  while (value >= 1024.0 && unit + 1 < std::size(kUnits)) {
    value /= 1024.0;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
  return text;
}

#if defined(_WIN32)

Result<RegularFile> RegularFile::Open(const std::filesystem::path& path) {
  // Shared for reading, writing and deleting, so another program may still save or remove the file
  // while it is read. FILE_FLAG_BACKUP_SEMANTICS lets a folder open too, so it is named as one below.
  HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD err = ::GetLastError();
    if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND || err == ERROR_INVALID_NAME)
      return Fail(path.string() + ": no such file");
    return Fail(path.string() + ": cannot be opened: " + WindowsErrorText(err));
  }
  // The kind is asked of the open handle, so the file checked is the file read: a console or the NUL
  // device is a character device, a named pipe a pipe.
  const DWORD type = ::GetFileType(handle);
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = type == FILE_TYPE_DISK && ::GetFileInformationByHandle(handle, &info);
  if (!known || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    const DWORD err = ::GetLastError();
    ::CloseHandle(handle);
    if (type == FILE_TYPE_PIPE) return NotRegular(path, "a pipe");
    if (type != FILE_TYPE_DISK) return NotRegular(path, "a device");
    if (known) return NotRegular(path, "a folder");
    return Fail(path.string() + ": cannot be read: " + WindowsErrorText(err));
  }
  RegularFile file;
  file.handle_ = handle;
  file.size_ = (uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  return file;
}

RegularFile::RegularFile(RegularFile&& other) noexcept : handle_(other.handle_), size_(other.size_) {
  other.handle_ = nullptr;
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    if (handle_ != nullptr) ::CloseHandle(handle_);
    handle_ = other.handle_;
    size_ = other.size_;
    other.handle_ = nullptr;
  }
  return *this;
}

RegularFile::~RegularFile() {
  if (handle_ != nullptr) ::CloseHandle(handle_);
}

std::size_t RegularFile::ReadAt(uint64_t offset, void* into, std::size_t bytes, bool* failed) const {
  auto* to = static_cast<char*>(into);
  std::size_t done = 0;
  while (done < bytes) {
    // A read at a position given in the OVERLAPPED record: on a handle opened for synchronous use it
    // waits for its bytes, and reads of several threads do not disturb each other's position.
    OVERLAPPED at{};
    const uint64_t position = offset + done;
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD got = 0;
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(bytes - done, std::size_t{1} << 30));
    if (!::ReadFile(handle_, to + done, ask, &got, &at)) {
      if (::GetLastError() != ERROR_HANDLE_EOF && failed) *failed = true;
      break;
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

#else

Result<RegularFile> RegularFile::Open(const std::filesystem::path& path) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer. It has no effect on
  // reads of a regular file, the only kind read below.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) return Fail(path.string() + ": no such file");
    return Fail(path.string() + ": cannot be opened: " + std::strerror(err));
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int err = errno;
    ::close(fd);
    return Fail(path.string() + ": cannot be read: " + std::strerror(err));
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    if (S_ISDIR(status.st_mode)) return NotRegular(path, "a folder");
    if (S_ISFIFO(status.st_mode)) return NotRegular(path, "a pipe");
    if (S_ISSOCK(status.st_mode)) return NotRegular(path, "a socket");
    return NotRegular(path, "a device");
  }
  RegularFile file;
  file.fd_ = fd;
  file.size_ = static_cast<uint64_t>(status.st_size);
  return file;
}

RegularFile::RegularFile(RegularFile&& other) noexcept : fd_(other.fd_), size_(other.size_) { other.fd_ = -1; }

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    size_ = other.size_;
    other.fd_ = -1;
  }
  return *this;
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t RegularFile::ReadAt(uint64_t offset, void* into, std::size_t bytes, bool* failed) const {
  auto* to = static_cast<char*>(into);
  std::size_t done = 0;
  while (done < bytes) {
    const ssize_t got = ::pread(fd_, to + done, std::min<std::size_t>(bytes - done, std::size_t{1} << 30),
                                static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && failed) *failed = true;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

#endif

Result<std::string> ReadRegularFile(const std::filesystem::path& path, uint64_t limit) {
  Result<RegularFile> file = RegularFile::Open(path);
  if (!file) return Fail(file.Reason());
  auto tooLarge = [&](uint64_t size) {
    return Fail(path.string() + ": the file is " + ByteCountText(size) + ", more than the " + ByteCountText(limit) +
                " that can be read");
  };
  if (file->Size() > limit) return tooLarge(file->Size());
  bool failed = false;
  auto readError = [&] { return Fail(path.string() + ": cannot be read"); };
  std::string bytes(static_cast<std::size_t>(file->Size()), '\0');
  const std::size_t got = file->ReadAt(0, bytes.data(), bytes.size(), &failed);
  if (failed) return readError();
  if (got < bytes.size()) {
    bytes.resize(got);  // cut short while it was read: what it holds now
    return bytes;
  }
  // It may have grown since it was opened: read on to its end, within the limit.
  char more[64 * 1024];
  for (;;) {
    const std::size_t extra = file->ReadAt(bytes.size(), more, sizeof more, &failed);
    if (failed) return readError();
    if (extra == 0) break;
    if (bytes.size() + extra > limit) return tooLarge(bytes.size() + extra);
    bytes.append(more, extra);
  }
  return bytes;
}

}  // namespace common
