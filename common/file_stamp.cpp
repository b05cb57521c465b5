/*
 * Takes stamps of files (presence, size, modification time, content hash) and later tells whether
 * a file still matches one. ReadForStamp does the disk work for CurrentStamp, which keeps just the
 * stamp, and for StillAsStamped, which lets the returned Presence choose what to compare.
 * StampOfBytes builds the same kind of stamp from bytes already in memory.
 */
#include "common/file_stamp.h"

#include <chrono>
#include <system_error>

#include "common/regular_file.h"

namespace common {
namespace {

enum class Presence { Missing, Readable, Unreadable };

// Reads the file at path for a stamp: missing, read (bytes and stamp filled), or there but unreadable
// (a special file, no permission, too large: stamp has what stat gives).
Presence ReadForStamp(const std::filesystem::path& path, FileStamp& stamp) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return Presence::Missing;
  stamp.Exists = true;
  stamp.ModifiedNs = ModifiedTimeNs(path);
  // A special file such as a FIFO has no size to ask for and keeps 0.
  if (std::filesystem::is_regular_file(status)) stamp.Size = std::filesystem::file_size(path, ec);
  Result<std::string> bytes = ReadRegularFile(path);
  if (!bytes) return Presence::Unreadable;
  // Replaces the size from stat, so Size and Hash describe the same bytes even if the file grew in
  // between.
  stamp.Size = bytes->size();
  stamp.Hash = ContentHash(*bytes);
  return Presence::Readable;
}

}  // namespace

uint64_t ContentHash(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325ull;
  // Unsigned, so byte 0xFF is mixed in as 255 and not sign-extended over the upper bits.
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

FileStamp StampOfBytes(std::string_view bytes, int64_t modifiedNs) {
  FileStamp stamp;
  stamp.Exists = true;
  stamp.Size = bytes.size();
  stamp.ModifiedNs = modifiedNs;
  stamp.Hash = ContentHash(bytes);
  return stamp;
}

int64_t ModifiedTimeNs(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, ec);
  if (ec) return 0;
  return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

FileStamp CurrentStamp(const std::filesystem::path& path) {
  FileStamp stamp;
  ReadForStamp(path, stamp);
  return stamp;
}

bool StillAsStamped(const std::filesystem::path& path, const FileStamp& stamp) {
  FileStamp now;
  switch (ReadForStamp(path, now)) {
    case Presence::Missing: return !stamp.Exists;
    case Presence::Readable: return stamp.Exists && now.Size == stamp.Size && now.Hash == stamp.Hash;
    // The bytes were not read and now.Hash is still 0, so the time is compared in its place.
    case Presence::Unreadable: return stamp.Exists && now.Size == stamp.Size && now.ModifiedNs == stamp.ModifiedNs;
  }
  return false;
}

}  // namespace common
