#include "editor/shell/autosave.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "common/atomic_file.h"
#include "common/file_stamp.h"
#include "common/program_folder.h"
#include "common/regular_file.h"
#include "editor/document/document_files.h"
#include "editor/document/history_journal.h"
#include "editor/document/layout_file.h"
#include "editor/document/open_layouts.h"
#include "editor/features/image_library.h"
#include "editor/features/settings_file.h"

namespace editor {
namespace {

std::string LayoutBytes(const ShellState& state) {
  const LayoutDocument& doc = state.Document;
  return EncodeLayoutFile(doc.Items, doc.ItemCount, doc.Dirty);
}

// Appends bytes to the regular file at path and flushes them to disk. Anything else there (a FIFO, a
// device, a link) is refused rather than opened: it could block or write elsewhere.
common::Status AppendToFile(const std::filesystem::path& path, std::string_view bytes) {
  const auto failed = [&](const char* what) {
    return common::Fail(path.string() + ": the journal could not be " + what + " (" + std::strerror(errno) + ")");
  };
#if defined(_WIN32)
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (!out) return failed("written");
#else
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return failed("opened");
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return common::Fail(path.string() + ": the journal is not a regular file");
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      return failed("written");
    }
    done += static_cast<std::size_t>(n);
  }
  const bool synced = fdatasync(fd) == 0;
  close(fd);
  if (!synced) return failed("written");
#endif
  return {};
}

}  // namespace

common::Status WriteHistoryJournal(JournalState& journal, const ShellState& state, uint64_t sessionHash) {
  const EditHistory& history = state.History;
  const std::filesystem::path path = state.ProgramFolder / kHistoryJournalFile;
  // Appending goes on from the newest step written, which must still be in the history (or the
  // history was empty then): otherwise the journal is written whole.
  bool append = journal.Written && journal.Epoch == history.Epoch;
  if (append && journal.NewestSerial != 0) {
    append = std::any_of(history.Steps.begin(), history.Steps.end(),
                         [&](const HistoryStep& step) { return step.Serial == journal.NewestSerial; });
  }
  std::string bytes;
  if (append) {
    bytes = EncodeJournalTail(history, journal.NewestSerial, sessionHash);
    append = journal.Bytes + bytes.size() <= history.Limit;
  }
  journal.Written = false;
  if (append) {
    if (common::Status appended = AppendToFile(path, bytes); !appended) return appended;
    journal.Bytes += bytes.size();
  } else {
    bytes = EncodeJournal(history, sessionHash);
    std::string error;
    if (!common::WriteFileAtomically(path, bytes, error)) return common::Fail(error);
    journal.Bytes = bytes.size();
  }
  journal.Written = true;
  journal.Epoch = history.Epoch;
  journal.NewestSerial = NewestSerial(history);
  return {};
}

bool RestoreJournalledHistory(ShellState& state) {
  const std::size_t limit = state.History.Limit;
  // The journal never grows past the limit; one that does is not this program's.
  common::Result<std::string> journal =
      common::ReadRegularFile(state.ProgramFolder / kHistoryJournalFile, limit + journal_layout::kHeaderSize);
  if (!journal) return false;
  common::Result<std::string> session = common::ReadRegularFile(state.ProgramFolder / kSessionFile);
  if (!session) return false;
  common::Result<EditHistory> history = ReadJournal(*journal, common::ContentHash(*session), state.Document, limit);
  if (!history) return false;
  history->Epoch = state.History.Epoch + 1;
  state.History = std::move(*history);
  return true;
}

void RemoveHistoryJournal(const std::filesystem::path& programFolder) {
  std::error_code ec;
  std::filesystem::remove(programFolder / kHistoryJournalFile, ec);
}

void PrimeAutosave(AutosaveState& autosave, const ShellState& state, int64_t nowMs) {
  autosave.WrittenBytes = LayoutBytes(state);
  autosave.LastWriteMs = nowMs;
  autosave.Primed = true;
}

bool AutosaveTick(AutosaveState& autosave, const ShellState& state, ShellPort& port, int64_t nowMs,
                  int64_t lastInputMs) {
  if (state.SecondEditor) return false;  // the other editor's session is not this one's to write
  if (!autosave.Primed) PrimeAutosave(autosave, state, nowMs);
  const bool idle = nowMs - lastInputMs >= kAutosaveIdleMs && !ChangeIsOpen(state.History);
  const bool due = nowMs - autosave.LastWriteMs >= kAutosaveIntervalMs;
  if (!idle && !due) return false;
  std::error_code ec;
  // A closing sequence that was cancelled may have deleted the session file: write it again.
  if (state.Document.Dirty != 0 && !std::filesystem::exists(state.ProgramFolder / kSessionFile, ec))
    autosave.WrittenBytes.clear();
  std::string bytes = LayoutBytes(state);
  if (bytes == autosave.WrittenBytes) return false;

  std::string error;
  std::filesystem::create_directories(state.ProgramFolder / "tempfiles", ec);
  // The journal first: should the editor die between the two writes, the journal's record of the
  // session before still matches the session file.
  (void)WriteHistoryJournal(autosave.Journal, state, common::ContentHash(bytes));  // the session goes on without
  if (!common::WriteFileAtomically(state.ProgramFolder / kSessionFile, bytes, error)) {
    port.SetStatusText(1, common::FillIn(port.Translated(common::UiText::tr("Autosave failed: %1")), {error}));
    return false;
  }
  // The session belongs to the settings' FileName: keep that on disk with it. The window placement
  // stays as the file has it until the window closes.
  EditorSettings settings = state.Settings;
  settings.FileName = state.Document.FileName;
  settings.SelectedFileName = state.Document.SelectedFileName;
  settings.Dirty = state.Document.Dirty;
  (void)SettingsIO("save", state.ProgramFolder, settings, false);  // written again at exit if not now
  autosave.WrittenBytes = std::move(bytes);
  autosave.LastWriteMs = nowMs;
  return true;
}

bool MarkRunStarted(const std::filesystem::path& programFolder) {
  const std::filesystem::path marker = programFolder / kRunMarkerFile;
  std::error_code ec;
  const bool leftOver = std::filesystem::exists(marker, ec);
  std::filesystem::create_directories(marker.parent_path(), ec);
  std::string ignored;
  common::WriteFileAtomically(marker, "running\n", ignored);
  RemoveLeftoverSaves(programFolder);
  return leftOver;
}

int RemoveLeftoverSaves(const std::filesystem::path& programFolder) {
  std::error_code ec;
  std::filesystem::file_time_type before = std::filesystem::last_write_time(programFolder / kRunMarkerFile, ec);
  if (ec) before = std::filesystem::file_time_type::clock::now();
  using Ours = std::function<bool(const std::string&)>;
  auto named = [](std::string name) { return Ours([name](const std::string& saved) { return saved == name; }); };
  const Ours layouts = [](const std::string& saved) {
    return saved.size() > 4 && common::EqualsIgnoringCase(std::string_view(saved).substr(saved.size() - 4), ".dat");
  };
  const std::pair<const char*, Ours> sweeps[] = {
      {".", named(EditorSettingsPath(programFolder).filename().string())},
      {"tempfiles", nullptr},
      {kOpenLayoutsFolder, nullptr},
      {kLayoutsFolder, layouts},
      {"3d", named("roomvale.3db")},
      {"files", named(std::filesystem::path(kLibraryCatalogue).filename().string())},
  };
  int removed = 0;
  for (const auto& [folder, ours] : sweeps)
    removed += common::RemoveInterruptedSaves(programFolder / folder, before, ours);
  return removed;
}

void MarkRunFinished(const std::filesystem::path& programFolder) {
  std::error_code ec;
  std::filesystem::remove(programFolder / kRunMarkerFile, ec);
}

#if defined(_WIN32)

// The lock file is held open without sharing it for writing: a second editor's open fails with a
// sharing violation until the first closes it or ends. The handle is kept as a C runtime descriptor.
bool LockProgramFolder(const std::filesystem::path& programFolder, FolderLock& lock) {
  const std::filesystem::path file = programFolder / kFolderLockFile;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return ::GetLastError() != ERROR_SHARING_VIOLATION;
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), 0);
  if (fd < 0) {
    ::CloseHandle(handle);
    return true;
  }
  lock.Handle = fd;
  return true;
}

void UnlockProgramFolder(FolderLock& lock) {
  if (lock.Handle < 0) return;
  ::_close(lock.Handle);  // closing drops the lock; the file stays for the next editor
  lock.Handle = -1;
}

#else

bool LockProgramFolder(const std::filesystem::path& programFolder, FolderLock& lock) {
  const std::filesystem::path file = programFolder / kFolderLockFile;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    close(fd);
    return !held;
  }
  lock.Handle = fd;
  return true;
}

void UnlockProgramFolder(FolderLock& lock) {
  if (lock.Handle < 0) return;
  close(lock.Handle);  // closing drops the lock; the file stays for the next editor
  lock.Handle = -1;
}

#endif

}  // namespace editor
