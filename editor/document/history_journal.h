#pragma once
// The journal of the edit history, kept beside the session file so that the history survives a
// crash with the session. It is a file of records, appended as the session is saved:
//
//   header      16 bytes: "RVHJ", version 1, the record size 320, 0
//   record      tag (4), payload length (4), payload, checksum (8: ContentHash of tag, length, payload)
//   step        (tag 1) a step of the history and the serial of the step below it (0: none), so
//               that a step made after undoing drops the undone ones when read back
//   checkpoint  (tag 2) the hash of the session file saved with it and where the history stood:
//               its newest step, how many steps were undone, the saved position, the last save
//
// All numbers are little-endian. Reading takes the records up to the last checkpoint whose hash is
// that of the session file on disk; a damaged record ends the journal there, and a journal with no
// checkpoint of that session (damaged, foreign, or older than the session) gives no history.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/result.h"
#include "editor/document/edit_history.h"
#include "editor/document/layout_document.h"

namespace editor {

inline constexpr const char* kHistoryJournalFile = "tempfiles/session.history";

namespace journal_layout {
inline constexpr std::size_t kHeaderSize = 16;
inline constexpr std::size_t kRecordHeadSize = 8;  // tag, payload length
inline constexpr std::size_t kChecksumSize = 8;
inline constexpr uint32_t kVersion = 1;
inline constexpr uint32_t kStepTag = 1;
inline constexpr uint32_t kCheckpointTag = 2;

// A step's payload: the fixed part, then BeforeCount + AfterCount slot records.
namespace step {
inline constexpr std::size_t Serial = 0, PreviousSerial = 8, Kind = 16, SizeBefore = 20, SizeAfter = 24,
                             CountBefore = 28, CountAfter = 32, DirtyBefore = 36, DirtyAfter = 40, BeforeCount = 44,
                             AfterCount = 48, Size = 52;
static_assert(PreviousSerial == Serial + 8 && Kind == PreviousSerial + 8 && SizeBefore == Kind + 4);
static_assert(SizeAfter == SizeBefore + 4 && CountBefore == SizeAfter + 4 && CountAfter == CountBefore + 4);
static_assert(DirtyBefore == CountAfter + 4 && DirtyAfter == DirtyBefore + 4 && BeforeCount == DirtyAfter + 4);
static_assert(AfterCount == BeforeCount + 4 && Size == AfterCount + 4);
}  // namespace step

// A slot record: the slot, then the record's 320 bytes as in a layout file.
inline constexpr std::size_t kSlotRecordSize = 4 + kLayoutItemSize;
static_assert(kSlotRecordSize == 324);

namespace checkpoint {
inline constexpr std::size_t SessionHash = 0, TopSerial = 8, SavedSerials = 16, Undone = 24, SavedFromEnd = 28,
                             Size = 32;
static_assert(TopSerial == SessionHash + 8 && SavedSerials == TopSerial + 8 && Undone == SavedSerials + 8);
static_assert(SavedFromEnd == Undone + 4 && Size == SavedFromEnd + 4);
}  // namespace checkpoint
}  // namespace journal_layout

// The whole journal of history, ending in a checkpoint for the session file whose bytes hash to
// sessionHash (common::ContentHash).
std::string EncodeJournal(const EditHistory& history, uint64_t sessionHash);

// The records to append to a journal that already holds the steps up to serial afterSerial: the
// steps made since, and a checkpoint for the session.
std::string EncodeJournalTail(const EditHistory& history, uint64_t afterSerial, uint64_t sessionHash);

// The newest serial a journal of history holds once written (0 without steps).
uint64_t NewestSerial(const EditHistory& history);

// Reads a journal back as a history for doc, the document restored from the session file whose bytes
// hash to sessionHash, keeping at most limit bytes of steps (the oldest go first). Fails with a
// reason, giving no history, when the bytes are no journal, hold no checkpoint of that session, or
// do not lead to doc's array size and count.
common::Result<EditHistory> ReadJournal(std::string_view bytes, uint64_t sessionHash, const LayoutDocument& doc,
                                        std::size_t limit);

}  // namespace editor
