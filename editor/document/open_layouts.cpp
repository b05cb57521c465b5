/*
 * Keeps one locked file for each running editor and finds out from the locks which records are
 * still live. Recording creates the file once and then rewrites it in place through the same
 * descriptor, because the lock lasts only while that descriptor is open. The lookup walks the
 * folder, removes records whose lock it can take and compares the rest with the layout asked
 * about. On Windows nothing is recorded and the lookup answers false.
 */
#include "editor/document/open_layouts.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace editor {

#if defined(_WIN32)

void OpenLayoutRecord::Record(const std::filesystem::path&, const std::string&) {}
void OpenLayoutRecord::Drop() {}
bool LayoutOpenInAnotherEditor(const std::filesystem::path&, const std::filesystem::path&) { return false; }

#else

namespace {

std::string OwnRecordName() { return std::to_string(::getpid()) + ".txt"; }

// Writing at explicit offsets lets the same descriptor be rewritten: an ordinary second write
// would continue at the old file position and leave a gap. Short writes go on from where they
// stopped.
bool WriteAll(int fd, const std::string& text) {
  if (::ftruncate(fd, 0) != 0) return false;
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// The layout another editor's record names; empty when the record is no running editor's (a stale
// one is removed) or cannot be read.
std::string RecordedByRunningEditor(const std::filesystem::path& record) {
  // A symbolic link is refused, and a pipe with no writer cannot hold up the open.
  const int fd = ::open(record.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return {};
  struct stat status {};
  std::string text;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size < 64 * 1024) {
    // A shared lock is refused while the owner holds its exclusive one, so only the refused case
    // goes on to read the path.
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
      ::unlink(record.c_str());  // its editor has ended
    } else {
      text.resize(static_cast<std::size_t>(status.st_size));
      const ssize_t got = ::pread(fd, text.data(), text.size(), 0);
      text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
  }
  ::close(fd);
  return text;
}

}  // namespace

void OpenLayoutRecord::Record(const std::filesystem::path& programFolder, const std::string& fileName) {
  std::error_code ec;
  const std::string path = std::filesystem::absolute(fileName, ec).lexically_normal().string();
  if (handle_ >= 0) {
    // After a failed write recorded_ keeps its old value, so the next call with this path tries
    // again.
    if (path != recorded_ && WriteAll(handle_, path)) recorded_ = path;
    return;
  }
  const std::filesystem::path folder = programFolder / kOpenLayoutsFolder;
  std::filesystem::create_directories(folder, ec);
  // Made under a temporary name and locked before it takes its own name, so no other editor ever
  // sees it unlocked and removes it as stale.
  std::string temp = (folder / ".record.XXXXXX").string();
  // Close-on-exec matters for the lock: a program started by the editor would otherwise inherit
  // the descriptor and keep the record looking live.
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return;
  const std::filesystem::path file = folder / OwnRecordName();
  // The lock belongs to the open file, not its name, so it survives the rename, which also
  // replaces a leftover record under a reused process id.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !WriteAll(fd, path) || ::rename(temp.c_str(), file.c_str()) != 0) {
    ::unlink(temp.c_str());
    ::close(fd);
    return;
  }
  handle_ = fd;
  file_ = file;
  recorded_ = path;
}

void OpenLayoutRecord::Drop() {
  if (handle_ < 0) return;
  ::unlink(file_.c_str());
  ::close(handle_);
  handle_ = -1;
  recorded_.clear();
}

bool LayoutOpenInAnotherEditor(const std::filesystem::path& programFolder, const std::filesystem::path& layout) {
  const std::string own = OwnRecordName();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(programFolder / kOpenLayoutsFolder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Our own lock would refuse a second open of the file just as another editor's does. Dotted
    // names are records still being made.
    if (name == own || name.empty() || name.front() == '.') continue;
    const std::string recorded = RecordedByRunningEditor(it->path());
    // A separate error code keeps a recorded layout that no longer exists from ending the loop.
    std::error_code same;
    if (!recorded.empty() && std::filesystem::equivalent(recorded, layout, same)) return true;
  }
  return false;
}

#endif

}  // namespace editor
