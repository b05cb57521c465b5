/*
 * Records edits as steps that can be undone and redone, holding the slots that differ before and
 * after. BeginChange copies the slots its footprint names, the caller edits the document, and
 * EndChange compares the copies with the result and pushes a step. Position is the number of steps
 * done; Undo and Redo move it by one and write one side of a step into the document. SavedPosition
 * is the position whose state matches the saved file, or -1 when none does. Bytes counts what the
 * steps hold, and the oldest go when it passes Limit.
 */
#include "editor/document/edit_history.h"

#include <algorithm>
#include <array>

#include "common/text_field.h"

namespace editor {
namespace {

// What the allocator keeps beside each block it hands out (glibc: one size word, rounded to 16).
constexpr std::size_t kAllocationOverhead = 16;

// StepName indexes this array with the value of a StepKind, so the names must stand in the enum's
// order.
constexpr std::array<const char*, kStepKinds> kStepNames{
    "Draw Box",
    "Draw Circle",
    "Draw Line",
    "Insert Picture",
    "Move",
    "Resize",
    "Delete",
    "Cut",
    "Paste",
    "Import",
    "Duplicate",
    "Group",
    "Ungroup",
    "Align to Grid",
    "Left Align",
    "Top Align",
    "Bring to Front",
    "Send to Back",
    "Rotate",
    "Reset Angle",
    "Text Location",
    "Text Orientation",
    "Z Values",
    "Serialize",
    "Replace Descriptions",
    "Fill Color",
    "Properties",
    "Clear",
    "Truncate",
    "Remove Last Added",
    "Restore",
};

int32_t SizeOf(const LayoutDocument& doc) { return static_cast<int32_t>(doc.Items.size()); }

// True when the open snapshot's footprint already takes in the next one. With FromSlot 10 and Item
// 3 open, a next Item of 3 or 12 is covered and 5 is not.
bool Covers(const ChangeFootprint& open, const ChangeFootprint& next) {
  if (next.Selected && !open.Selected) return false;
  if (next.FromSlot < open.FromSlot) return false;
  return next.Item == 0 || next.Item == open.Item || next.Item >= open.FromSlot;
}

// The copies come out in rising slot order with no slot twice, which EndChange's count relies on.
// With 10 slots, FromSlot 7, Item 4, and items 2 and 5 selected, it copies slots 2, 4, 5, 7, 8 and
// 9.
OpenChange Snapshot(const LayoutDocument& doc, StepKind kind, ChangeFootprint footprint) {
  OpenChange change;
  change.Kind = kind;
  change.Footprint = footprint;
  change.SizeBefore = SizeOf(doc);
  change.CountBefore = doc.ItemCount;
  change.DirtyBefore = doc.Dirty;
  const int32_t size = change.SizeBefore;
  const int32_t from = std::clamp(footprint.FromSlot, 0, size);
  const int32_t lastLive = std::min(doc.ItemCount, size - 1);
  std::vector<SlotRecord>& copied = change.Snapshot;
  if (footprint.Selected) {
    for (int32_t i = 1; i <= lastLive && i < from; ++i)
      if (doc.Items[static_cast<std::size_t>(i)].Selected != 0)
        copied.push_back({i, doc.Items[static_cast<std::size_t>(i)]});
  }
  const int32_t item = footprint.Item;
  if (item >= 1 && item < from) {
    // The item may already be among the selected copies; if not, the search gives the place that
    // keeps the order.
    auto at = std::lower_bound(copied.begin(), copied.end(), item,
                               [](const SlotRecord& r, int32_t slot) { return r.Slot < slot; });
    if (at == copied.end() || at->Slot != item) copied.insert(at, {item, doc.Items[static_cast<std::size_t>(item)]});
  }
  copied.reserve(copied.size() + static_cast<std::size_t>(size - from));
  for (int32_t i = from; i < size; ++i) copied.push_back({i, doc.Items[static_cast<std::size_t>(i)]});
  return change;
}

void DropStep(EditHistory& history, bool front) {
  HistoryStep& step = front ? history.Steps.front() : history.Steps.back();
  // The bytes must be taken off before the pop destroys the step.
  history.Bytes -= StepBytes(step);
  if (front) {
    history.Steps.pop_front();
  } else {
    history.Steps.pop_back();
  }
}

// The oldest steps go while the history is over its limit. Undone steps depend on every step below
// them, so when none is done the whole history goes.
void DropOldest(EditHistory& history) {
  while (history.Bytes > history.Limit && !history.Steps.empty()) {
    if (history.Position == 0) {
      while (!history.Steps.empty()) DropStep(history, false);
      // With every step gone, the saved state is still known only if it is the present one,
      // position 0.
      if (history.SavedPosition != 0) history.SavedPosition = -1;
      return;
    }
    DropStep(history, true);
    --history.Position;
    // Positions shift down with the dropped step, so 3 becomes 2. A saved state at 0 lay before
    // that step and can no longer be reached, so it becomes -1.
    history.SavedPosition = history.SavedPosition > 0 ? history.SavedPosition - 1 : -1;
  }
}

void Push(EditHistory& history, HistoryStep&& step) {
  while (history.Steps.size() > history.Position) DropStep(history, false);
  // The saved state was among the undone steps just dropped.
  if (history.SavedPosition > static_cast<int64_t>(history.Position)) history.SavedPosition = -1;
  // StepBytes counts capacity, so spare room is released before the step is counted.
  step.Before.shrink_to_fit();
  step.After.shrink_to_fit();
  step.Serial = history.NextSerial++;
  history.Bytes += StepBytes(step);
  history.Steps.push_back(std::move(step));
  ++history.Position;
  DropOldest(history);
}

// Puts the array at size slots and the records in their slots; records with a picture look their
// picture up in the cache again.
void Apply(LayoutDocument& doc, int32_t size, const std::vector<SlotRecord>& records, int32_t count,
           const PictureHooks& pictures) {
  // Resizing first makes room for the slots the records put back, or cuts off those the other side
  // had added.
  doc.Items.resize(static_cast<std::size_t>(size));
  for (const SlotRecord& r : records) {
    LayoutItem& item = doc.Items[static_cast<std::size_t>(r.Slot)];
    item = r.Item;
    if (pictures.AddImage && item.Image[0] != '\0') item.ImagePos = pictures.AddImage(common::FieldText(item.Image));
  }
  doc.ItemCount = count;
}

}  // namespace

const char* StepName(StepKind kind) {
  const auto index = static_cast<std::size_t>(kind);
  return index < kStepNames.size() ? kStepNames[index] : "Change";
}

// Slots from ItemCount + 1 can hold the undo stack, which AppendItems discards, and it unselects
// the old items as well; undoing needs copies of both.
ChangeFootprint AddingItems(const LayoutDocument& doc) { return {true, 0, doc.ItemCount + 1}; }

// Takes everything from the first selected item up, for changes that shift the slots above it:
// with 3 and 6 selected, FromSlot is 3.
ChangeFootprint FromFirstSelected(const LayoutDocument& doc) {
  const int32_t lastLive = std::min(doc.ItemCount, SizeOf(doc) - 1);
  for (int32_t i = 1; i <= lastLive; ++i)
    if (doc.Items[static_cast<std::size_t>(i)].Selected != 0) return {true, 0, i};
  return SelectedItems();
}

std::size_t StepBytes(const HistoryStep& step) {
  std::size_t bytes = sizeof(HistoryStep);
  for (const std::vector<SlotRecord>* records : {&step.Before, &step.After})
    if (records->capacity() > 0) bytes += records->capacity() * sizeof(SlotRecord) + kAllocationOverhead;
  return bytes;
}

void ResetHistory(EditHistory& history, const LayoutDocument& doc) {
  history.Steps.clear();
  history.Position = 0;
  // A document that is not dirty counts as the saved state, at position 0. NextSerial is not set
  // back, so serials go on rising across resets.
  history.SavedPosition = doc.Dirty == 0 ? 0 : -1;
  history.Bytes = 0;
  history.SavedSerials = history.NextSerial - 1;
  history.Open.reset();
  ++history.Epoch;
}

void SetHistoryLimit(EditHistory& history, std::size_t bytes) {
  history.Limit = bytes;
  DropOldest(history);
}

// Must be called before the document is edited. A covered call of the same kind keeps the first
// snapshot, so two such Move calls undo as one step; otherwise the open change is closed first.
void BeginChange(EditHistory& history, const LayoutDocument& doc, StepKind kind, ChangeFootprint footprint) {
  if (history.Open && history.Open->Kind == kind && Covers(history.Open->Footprint, footprint)) return;
  EndChange(history, doc);
  history.Open = Snapshot(doc, kind, footprint);
}

bool EndChange(EditHistory& history, const LayoutDocument& doc) {
  if (!history.Open) return false;
  OpenChange change = std::move(*history.Open);
  history.Open.reset();
  const int32_t sizeAfter = SizeOf(doc);
  // Every slot the change removed must have been copied, or the step could not put it back.
  if (sizeAfter < change.SizeBefore) {
    const auto copiedAbove = std::count_if(change.Snapshot.begin(), change.Snapshot.end(),
                                           [&](const SlotRecord& r) { return r.Slot >= sizeAfter; });
    // Going from 10 slots to 7, slots 7, 8 and 9 must give three records.
    if (copiedAbove != change.SizeBefore - sizeAfter) {
      ResetHistory(history, doc);
      return false;
    }
  }
  HistoryStep step;
  step.Kind = change.Kind;
  step.SizeBefore = change.SizeBefore;
  step.SizeAfter = sizeAfter;
  step.CountBefore = change.CountBefore;
  step.CountAfter = doc.ItemCount;
  step.DirtyBefore = change.DirtyBefore;
  step.DirtyAfter = doc.Dirty;
  for (SlotRecord& r : change.Snapshot) {
    // A removed slot has no later state, so it goes into Before alone; Undo grows the array and
    // puts it back.
    if (r.Slot >= sizeAfter) {
      step.Before.push_back(std::move(r));
      continue;
    }
    const LayoutItem& now = doc.Items[static_cast<std::size_t>(r.Slot)];
    if (now == r.Item) continue;
    step.After.push_back({r.Slot, now});
    step.Before.push_back(std::move(r));
  }
  for (int32_t i = change.SizeBefore; i < sizeAfter; ++i)
    step.After.push_back({i, doc.Items[static_cast<std::size_t>(i)]});
  // A change of ItemCount or Dirty alone still makes a step.
  if (step.Before.empty() && step.After.empty() && step.SizeBefore == step.SizeAfter &&
      step.CountBefore == step.CountAfter && step.DirtyBefore == step.DirtyAfter) {
    return false;
  }
  Push(history, std::move(step));
  return true;
}

std::optional<std::string> NextUndoName(const EditHistory& history) {
  if (history.Position == 0) return std::nullopt;
  return StepName(history.Steps[history.Position - 1].Kind);
}

std::optional<std::string> NextRedoName(const EditHistory& history) {
  if (history.Position >= history.Steps.size()) return std::nullopt;
  return StepName(history.Steps[history.Position].Kind);
}

bool Undo(EditHistory& history, LayoutDocument& doc, const PictureHooks& pictures) {
  // A change still open becomes a step first, so it is the one undone.
  EndChange(history, doc);
  if (history.Position == 0) return false;
  const HistoryStep& step = history.Steps[--history.Position];
  Apply(doc, step.SizeBefore, step.Before, step.CountBefore, pictures);
  doc.Dirty = static_cast<int64_t>(history.Position) == history.SavedPosition ? 0 : step.DirtyBefore;
  return true;
}

bool Redo(EditHistory& history, LayoutDocument& doc, const PictureHooks& pictures) {
  EndChange(history, doc);
  if (history.Position >= history.Steps.size()) return false;
  const HistoryStep& step = history.Steps[history.Position++];
  Apply(doc, step.SizeAfter, step.After, step.CountAfter, pictures);
  // Saved at position 2, undone to 1 and redone, Position is 2 again and Dirty becomes 0, although
  // MarkSaved set the step's DirtyAfter to 1.
  doc.Dirty = static_cast<int64_t>(history.Position) == history.SavedPosition ? 0 : step.DirtyAfter;
  return true;
}

bool GoToStep(EditHistory& history, LayoutDocument& doc, std::size_t position, const PictureHooks& pictures) {
  EndChange(history, doc);
  // Tested after EndChange, which can add a step and drop old ones.
  if (position > history.Steps.size()) return false;
  while (history.Position > position) Undo(history, doc, pictures);
  while (history.Position < position) Redo(history, doc, pictures);
  return true;
}

void MarkSaved(EditHistory& history) {
  // After a save the states at other positions count as changed, so the steps lead to Dirty 1;
  // Undo and Redo make the exception at SavedPosition.
  for (HistoryStep& step : history.Steps) {
    step.DirtyBefore = 1;
    step.DirtyAfter = 1;
  }
  history.SavedPosition = static_cast<int64_t>(history.Position);
  history.SavedSerials = history.NextSerial - 1;
}

}  // namespace editor
