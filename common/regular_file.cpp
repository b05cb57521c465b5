#include "common/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#if !defined(_WIN32)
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
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return Fail(path.string() + ": no such file");
  if (std::filesystem::is_directory(status)) return NotRegular(path, "a folder");
  if (!std::filesystem::is_regular_file(status)) return NotRegular(path, "a device or pipe");
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || !std::ifstream(path, std::ios::binary).good()) return Fail(path.string() + ": cannot be opened");
  RegularFile file;
  file.path_ = path;
  file.size_ = size;
  return file;
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : path_(std::move(other.path_)), size_(other.size_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  path_ = std::move(other.path_);
  size_ = other.size_;
  return *this;
}

RegularFile::~RegularFile() = default;

std::size_t RegularFile::ReadAt(uint64_t offset, void* into, std::size_t bytes, bool* failed) const {
  std::ifstream in(path_, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(offset));
  if (in) in.read(static_cast<char*>(into), static_cast<std::streamsize>(bytes));
  if (in.bad() && failed) *failed = true;
  return static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount()));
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

RegularFile::RegularFile(RegularFile&& other) noexcept : fd_(other.fd_), size_(other.size_) {
  other.fd_ = -1;
}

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
    return Fail(path.string() + ": the file is " + ByteCountText(size) + ", more than the " +
                ByteCountText(limit) + " that can be read");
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
