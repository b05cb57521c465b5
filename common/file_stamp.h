#pragma once
// What a file held when this program last read or wrote it, so that a later save can tell whether
// another program has changed it in the meantime and ask before overwriting that work.

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace common {

struct FileStamp {
  bool Exists = false;  // false: there was no file (a new layout not saved yet)
  uint64_t Size = 0;
  int64_t ModifiedNs = 0;  // modification time, nanoseconds of the file clock
  uint64_t Hash = 0;       // ContentHash of the bytes
  bool operator==(const FileStamp&) const = default;
};

// A 64-bit hash of bytes (FNV-1a): equal bytes give equal hashes; it guards against accidents, not
// against someone forging a file.
uint64_t ContentHash(std::string_view bytes);

// The stamp of bytes just read from or written to a file modified at modifiedNs.
FileStamp StampOfBytes(std::string_view bytes, int64_t modifiedNs);

// The modification time of the file at path (links followed), 0 when it cannot be had.
int64_t ModifiedTimeNs(const std::filesystem::path& path);

// The stamp of the file at path as it is now: nothing there, or its size, time and the hash of its
// bytes (a file that cannot be read gets size and time only).
FileStamp CurrentStamp(const std::filesystem::path& path);

// Whether the file at path still holds what stamp says. A file that is there but cannot be read
// counts as unchanged when its size and modification time are those of the stamp; otherwise only
// presence, size and bytes count (a file touched without change is unchanged).
bool StillAsStamped(const std::filesystem::path& path, const FileStamp& stamp);

}  // namespace common
