#pragma once
// Crash recovery. While the layout has changes that are not in the session file, the editor writes
// the session file ("tempfiles/session.dat", by atomic replace) when it goes idle after a change and
// at least every minute while changes keep coming, together with the settings file, so the file name
// the session belongs to is on disk too. A marker file says a run is in progress: the normal closing
// sequence removes it, so a start that finds it knows the last run was killed, and the session it
// restores is announced as recovered.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/result.h"
#include "common/ui_text.h"
#include "editor/shell/shell_port.h"
#include "editor/shell/shell_state.h"

namespace editor {

inline constexpr int64_t kAutosaveIntervalMs = 60'000;  // longest gap between writes while changing
inline constexpr int64_t kAutosaveIdleMs = 2'000;       // quiet time after which a change is written
inline constexpr const char* kRunMarkerFile = "tempfiles/session.lock";
inline constexpr std::string_view kRecoveredText =
    common::UiText::tr("Recovered unsaved changes from the last session");

// The journal of the edit history ("tempfiles/session.history", see history_journal.h) as this run
// has written it.
struct JournalState {
  bool Written = false;       // written this run: the next session save appends to it
  uint64_t Epoch = 0;         // the history's Epoch then: a fresh history writes it whole again
  uint64_t NewestSerial = 0;  // the newest step it holds
  uint64_t Bytes = 0;         // its size
};

struct AutosaveState {
  std::string WrittenBytes;  // the layout as the session file (or the start) last had it
  int64_t LastWriteMs = -1;  // when the session file was last written; -1 before the first
  bool Primed = false;
  JournalState Journal;
};

// Remembers the layout as it stands now as already safe (at start, after the session restore).
void PrimeAutosave(AutosaveState& autosave, const ShellState& state, int64_t nowMs);

// Called by the shell's timer. Writes the session and settings files when the layout differs from
// what was last written and either no input came for kAutosaveIdleMs or kAutosaveIntervalMs have
// passed since the last write; while a change is still open (a drag, a key held down) only the
// latter. The journal of the edit history is written first, with a record of the session it goes
// with. Returns true when it wrote. A failed write says so in the status bar and is tried again at
// the next tick; nothing else changes.
bool AutosaveTick(AutosaveState& autosave, const ShellState& state, ShellPort& port, int64_t nowMs,
                  int64_t lastInputMs);

// Writes the journal of state's history for the session file whose bytes hash to sessionHash
// (common::ContentHash): appends the steps made since, when this run wrote the journal before and the
// history went on from there, or else (and whenever appending would take it past the history's
// memory limit) writes it whole by atomic replace. Fails with a reason naming the file; the next
// write then writes it whole.
common::Status WriteHistoryJournal(JournalState& journal, const ShellState& state, uint64_t sessionHash);

// After the session file was restored at start: the edit history journalled with it comes back when
// the journal holds a record of that very session; a missing, damaged or foreign journal leaves the
// history empty (and the session as restored). Returns whether the history came back.
bool RestoreJournalledHistory(ShellState& state);

// Removes the journal, as the session file is removed when the session is not kept.
void RemoveHistoryJournal(const std::filesystem::path& programFolder);

// Creates the run marker, then removes what saves killed in earlier runs left behind
// (RemoveLeftoverSaves). Returns true when the marker was already there: the last run ended without
// its closing sequence. Only the editor that holds the folder's lock calls it.
bool MarkRunStarted(const std::filesystem::path& programFolder);

// Removes the temporary files of this program's own saves that a killed run left behind, older than
// the run marker and not being written: in the program folder (of the settings file), "tempfiles"
// (any of its files, and the records of open layouts), "layouts" (of ".dat" files), "3d" (of the
// scene) and "files" (of the catalogue). Anyone else's files there, hidden or not, stay. Returns how
// many were removed.
int RemoveLeftoverSaves(const std::filesystem::path& programFolder);

// Removes the run marker (end of the closing sequence).
void MarkRunFinished(const std::filesystem::path& programFolder);

// The lock a running editor holds on its program folder ("tempfiles/editor.lock"). The system drops
// it when the process ends, however it ends, so a lock that cannot be taken means another editor is
// running on the same folder right now. That editor owns the session file and the session's keys of
// the settings file: a second editor neither restores nor writes the session, leaves the run marker
// alone and asks about unsaved changes at closing.
struct FolderLock {
  int Handle = -1;  // the open lock file while held
};
inline constexpr const char* kFolderLockFile = "tempfiles/editor.lock";
inline constexpr std::string_view kSecondEditorText =
    common::UiText::tr("Another Roomvale is open on this folder: this window keeps no session");

// Takes the folder's lock. Returns false when another running editor holds it; true when this editor
// now holds it, or when the lock file cannot be made at all (then there is nothing to share either).
bool LockProgramFolder(const std::filesystem::path& programFolder, FolderLock& lock);
void UnlockProgramFolder(FolderLock& lock);

}  // namespace editor
