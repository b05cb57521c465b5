#pragma once
// Reading files named by users, catalogues and settings, which may be anything: a FIFO or a device
// blocks a plain open() or read() forever, /dev/zero never ends, a sparse file claims gigabytes.
// Only regular files are read; they are opened without blocking and checked (fstat after open, so
// the file checked is the file read) before a byte is taken, and a whole-file read has a size limit.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/result.h"

namespace common {

// The most a whole-file read takes unless the caller says otherwise.
inline constexpr uint64_t kDefaultReadLimit = uint64_t{1} << 30;

// A regular file open for reading by position (several threads may read their parts at once).
class RegularFile {
 public:
  // Opens path for reading. Fails with a reason naming the path when it is missing, is a folder, a
  // FIFO, a device or a socket, or cannot be opened.
  static Result<RegularFile> Open(const std::filesystem::path& path);

  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  // The size when it was opened.
  uint64_t Size() const { return size_; }

  // Reads up to bytes at offset; the number read, fewer at the end of the file (or when it has become
  // shorter since it was opened) or after a read error, which sets *failed when it is given.
  std::size_t ReadAt(uint64_t offset, void* into, std::size_t bytes, bool* failed = nullptr) const;

 private:
  RegularFile() = default;
#if defined(_WIN32)
  void* handle_ = nullptr;  // a HANDLE
#else
  int fd_ = -1;
#endif
  uint64_t size_ = 0;
};

// What stands at path when it is there but is no regular file, links followed: "a folder", "a pipe",
// "a socket" or "a device"; empty when it is a regular file or nothing is there.
std::string NotAFileKind(const std::filesystem::path& path);

// The whole of a regular file. Fails with a reason naming the path as Open does, and when the file
// holds more than limit bytes (the reason gives its size).
Result<std::string> ReadRegularFile(const std::filesystem::path& path, uint64_t limit = kDefaultReadLimit);

// "12.5 MB", "3.0 GB": a byte count as a person reads it in a message.
std::string ByteCountText(uint64_t bytes);

}  // namespace common
