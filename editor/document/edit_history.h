#pragma once
// The edit history: every change of the document is a step that can be undone and redone. A step
// keeps the records of the slots it changed as they were before it and as it left them, with the
// array's size, ItemCount and Dirty on both sides, so its memory follows what it changed, not the
// size of the layout. The history is capped by memory; the oldest steps go first.
//
// A change is recorded around the code that makes it: BeginChange copies the slots that code can
// touch (its footprint), EndChange compares them with what it left and keeps those that differ as
// one step. A change may stay open across several calls (a mouse drag, a key held down): beginning
// the same kind of change again joins the open one, and anything else ends it first.
//
// Selection is not a step of its own: a step keeps the Selected flags of the records it changed, so
// undoing it brings back the selection it found, while clicks between steps stay as they were.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "editor/document/layout_document.h"
#include "editor/document/picture_hooks.h"

namespace editor {

// What a step did; its name is what "Undo <name>" shows.
enum class StepKind : uint8_t {
  DrawBox,
  DrawCircle,
  DrawLine,
  Insert,
  Move,
  Resize,
  Delete,
  Cut,
  Paste,
  Import,
  Duplicate,
  Group,
  Ungroup,
  AlignToGrid,
  LeftAlign,
  TopAlign,
  BringToFront,
  SendToBack,
  Rotate,
  ResetAngle,
  TextLocation,
  TextOrientation,
  Heights,
  Serialize,
  Replace,
  FillColor,
  Properties,
  Clear,
  Truncate,
  Remove,
  Restore,
};
inline constexpr int kStepKinds = static_cast<int>(StepKind::Restore) + 1;

// "Draw Box", "Move", "Properties", ...
const char* StepName(StepKind kind);

// The slots a change can touch: the selected live items, one more item, and every slot from FromSlot
// to the end of the array (slots the change adds are always covered).
struct ChangeFootprint {
  bool Selected = false;
  int32_t Item = 0;  // 0: none
  int32_t FromSlot = std::numeric_limits<int32_t>::max();
};

inline ChangeFootprint WholeLayout() { return {false, 0, 0}; }
inline ChangeFootprint SelectedItems() { return {true, 0, std::numeric_limits<int32_t>::max()}; }
// ItemCount and Dirty only (Remove, Restore).
inline ChangeFootprint NoItems() { return {}; }
inline ChangeFootprint OneItem(int32_t item) { return {false, item, std::numeric_limits<int32_t>::max()}; }
// Every slot but the header: what restacking or changing every live item touches.
inline ChangeFootprint AllItems() { return {false, 0, 1}; }
// The slots above ItemCount (Truncate).
inline ChangeFootprint UndoStackSlots(const LayoutDocument& doc) { return {false, 0, doc.ItemCount + 1}; }
// The selected items and the undo stack: what adding items touches (it unselects the rest and
// discards the undo stack).
ChangeFootprint AddingItems(const LayoutDocument& doc);
// The selected items and every slot from the lowest selected one up: what deleting or restacking
// the selection touches.
ChangeFootprint FromFirstSelected(const LayoutDocument& doc);

// A record as it stood in one slot.
struct SlotRecord {
  int32_t Slot = 0;
  LayoutItem Item;
};

struct HistoryStep {
  StepKind Kind = StepKind::Move;
  uint64_t Serial = 0;                    // unique within a history and its journal, growing with each step
  int32_t SizeBefore = 1, SizeAfter = 1;  // slots 0..U: U + 1
  int32_t CountBefore = 0, CountAfter = 0;
  int32_t DirtyBefore = 0, DirtyAfter = 0;
  // Ascending by slot. Before: every slot below SizeBefore the step changed or removed, as it was.
  // After: every slot below SizeAfter it changed or added, as it left it.
  std::vector<SlotRecord> Before;
  std::vector<SlotRecord> After;
};

// The memory a step takes, as the history counts it against its limit.
std::size_t StepBytes(const HistoryStep& step);

inline constexpr std::size_t kDefaultHistoryBytes = std::size_t{64} << 20;

// A change being recorded.
struct OpenChange {
  StepKind Kind = StepKind::Move;
  ChangeFootprint Footprint;
  int32_t SizeBefore = 1, CountBefore = 0, DirtyBefore = 0;
  std::vector<SlotRecord> Snapshot;  // ascending by slot
};

struct EditHistory {
  std::deque<HistoryStep> Steps;
  std::size_t Position = 0;   // steps [0, Position) are done, the rest undone
  int64_t SavedPosition = 0;  // the position whose document the file holds; -1: none
  std::size_t Bytes = 0;      // StepBytes of all steps
  std::size_t Limit = kDefaultHistoryBytes;
  uint64_t NextSerial = 1;
  // Steps with a serial up to this one were there at the last save: both their Dirty values are 1.
  uint64_t SavedSerials = 0;
  uint64_t Epoch = 0;  // grows with every ResetHistory
  std::optional<OpenChange> Open;
};

// A fresh history for the document as it stands (Open, New, start): no steps; the document counts as
// saved when its Dirty is 0. An open change is dropped.
void ResetHistory(EditHistory& history, const LayoutDocument& doc);

// Sets the memory limit and drops the oldest steps until the history fits it.
void SetHistoryLimit(EditHistory& history, std::size_t bytes);

// Starts recording a change of kind that touches at most footprint. When a change of the same kind
// is open and its footprint covers this one, that change goes on; any other open change is ended
// (recorded) first.
void BeginChange(EditHistory& history, const LayoutDocument& doc, StepKind kind, ChangeFootprint footprint);

// Ends the open change: when the document differs from where it began (records, count, size or
// Dirty), the difference becomes the newest step, the undone steps are dropped, and the oldest steps
// go while the history is over its limit. Returns whether a step was recorded; false without an open
// change. A change that shrank the array below slots it had not copied cannot be undone: the history
// then starts afresh.
bool EndChange(EditHistory& history, const LayoutDocument& doc);

inline bool ChangeIsOpen(const EditHistory& history) { return history.Open.has_value(); }

// The names of the steps Undo and Redo would take back or do again; nothing when there is none.
std::optional<std::string> NextUndoName(const EditHistory& history);
std::optional<std::string> NextRedoName(const EditHistory& history);

// Undo and Redo (an open change is ended first). Records with a picture get their ImagePos from
// pictures again, as the picture cache may have been emptied since (Clear). Return false, changing
// nothing, when there is no step to take back or do again.
bool Undo(EditHistory& history, LayoutDocument& doc, const PictureHooks& pictures = {});
bool Redo(EditHistory& history, LayoutDocument& doc, const PictureHooks& pictures = {});

// Undoes or redoes steps until position steps are done (0: the document as the history began).
// Returns false, changing nothing, for a position beyond the steps.
bool GoToStep(EditHistory& history, LayoutDocument& doc, std::size_t position, const PictureHooks& pictures = {});

// The document was just saved to its file (Dirty is 0): this position is the saved one, and every
// other position now differs from the file.
void MarkSaved(EditHistory& history);

}  // namespace editor
