/*
 * Turns changes of the layout into undo steps and moves the document back and forth through them.
 * Two tables map a command or a mouse drag to a step kind and the slots it may touch. RunRecorded
 * opens that step, runs the change, closes the step and then decides whether the history still
 * fits the document. A mark of the history taken beforehand and compared afterwards decides
 * whether the port is told.
 */
#include "editor/shell/history_commands.h"

#include "common/ui_text.h"

#include <algorithm>

#include "editor/canvas/mouse_tools.h"
#include "editor/shell/commands.h"

namespace editor {
namespace {

constexpr Refresh kRefreshView = kRefreshList | kRefreshCanvas;

// What the Undo and Redo entries show depends on these; the port hears when one of them moved.
struct HistoryMark {
  std::size_t Steps = 0;
  std::size_t Position = 0;
  // Two histories of equal length and position can still hold different steps, so these two are
  // compared as well.
  uint64_t Epoch = 0;
  uint64_t NextSerial = 0;
  bool operator==(const HistoryMark&) const = default;
};

// Filled by position, so the order must follow the fields; swapping the first two would still
// compile.
HistoryMark MarkOf(const EditHistory& history) {
  return {history.Steps.size(), history.Position, history.Epoch, history.NextSerial};
}

void TellIfChanged(const ShellState& state, ShellPort& port, const HistoryMark& before) {
  if (!(MarkOf(state.History) == before)) port.HistoryChanged();
}

// Undo or Redo; a beep when there is no step to take.
Refresh TakeStep(ShellState& state, ShellPort& port, const PictureHooks& pictures,
                 bool (*take)(EditHistory&, LayoutDocument&, const PictureHooks&)) {
  const HistoryMark before = MarkOf(state.History);
  const bool taken = take(state.History, state.Document, pictures);
  // Told before the result is looked at, so a move of the history is reported even when no step
  // was taken.
  TellIfChanged(state, port, before);
  if (!taken) {
    port.Beep();
    return kRefreshNone;
  }
  return kRefreshView;
}

constexpr CommandStep Step(StepKind kind, ChangeFootprint footprint) { return {kind, footprint, false}; }

}  // namespace

// Call this before the command runs: several footprints are worked out from the document as it
// stands then.
std::optional<CommandStep> StepOfCommand(const LayoutDocument& doc, int32_t command) {
  if (command >= kCmdImportFromList && command < kCmdImportFromList + kLayoutListSpan)
    return Step(StepKind::Import, AddingItems(doc));
  switch (command) {
    case kCmdPaste: return Step(StepKind::Paste, AddingItems(doc));
    case kCmdImport: return Step(StepKind::Import, AddingItems(doc));
    case kCmdDuplicate:
    case kCmdDuplicateMenu: return Step(StepKind::Duplicate, AddingItems(doc));
    case kCmdClear: return Step(StepKind::Clear, WholeLayout());
    case kCmdTruncate: return Step(StepKind::Truncate, UndoStackSlots(doc));
    // This footprint claims no slots; if the command ever edits a record, it needs a wider one.
    case kCmdRemove: return Step(StepKind::Remove, NoItems());
    case kCmdRestore: return Step(StepKind::Restore, NoItems());
    case kCmdDeleteSelected:
    case kCmdDeleteSelectedMenu: return Step(StepKind::Delete, FromFirstSelected(doc));
    // The highlighted row is known to the port and not to the document, so the footprint cannot be
    // narrowed here.
    case kCmdDeleteHighlighted: return Step(StepKind::Delete, AllItems());
    case kCmdCut: return Step(StepKind::Cut, FromFirstSelected(doc));
    case kCmdBringToFront: return Step(StepKind::BringToFront, FromFirstSelected(doc));
    case kCmdSendToBack: return Step(StepKind::SendToBack, AllItems());
    case kCmdResetAngle: return Step(StepKind::ResetAngle, AllItems());
    case kCmdRotate: return Step(StepKind::Rotate, SelectedItems());
    case kCmdMoveSelectionLeft:
    case kCmdMoveSelectionRight:
    case kCmdMoveSelectionUp:
    case kCmdMoveSelectionDown: return Step(StepKind::Move, SelectedItems());
    case kCmdTextLocation: return Step(StepKind::TextLocation, SelectedItems());
    case kCmdTextOrientation: return Step(StepKind::TextOrientation, SelectedItems());
    case kCmdNewZValues: return Step(StepKind::Heights, SelectedItems());
    case kCmdGroup: return Step(StepKind::Group, SelectedItems());
    case kCmdUngroup: return Step(StepKind::Ungroup, SelectedItems());
    case kCmdAlignToGrid: return Step(StepKind::AlignToGrid, SelectedItems());
    case kCmdLeftAlign: return Step(StepKind::LeftAlign, SelectedItems());
    case kCmdTopAlign: return Step(StepKind::TopAlign, SelectedItems());
    case kCmdSerialize: return Step(StepKind::Serialize, SelectedItems());
    case kCmdReplaceDescriptions: return Step(StepKind::Replace, SelectedItems());
    case kCmdSetFillColor: return Step(StepKind::FillColor, SelectedItems());
    // A new command that edits records needs a case above. RunRecorded notices an unrecorded
    // change only by the array's size or ItemCount, so an edit in place would slip past it.
    default: return std::nullopt;
  }
}

std::optional<CommandStep> StepOfDrag(const ShellState& state) {
  switch (state.Settings.DrawMode) {
    case kModeMoving: return Step(StepKind::Move, SelectedItems());
    case kModeResizing: return Step(StepKind::Resize, SelectedItems());
    case kModeBox: return Step(StepKind::DrawBox, AddingItems(state.Document));
    case kModeCircle: return Step(StepKind::DrawCircle, AddingItems(state.Document));
    case kModeLine: return Step(StepKind::DrawLine, AddingItems(state.Document));
    default: return std::nullopt;
  }
}

Refresh RunRecorded(ShellState& state, ShellPort& port, const std::optional<CommandStep>& step,
                    const std::function<Refresh()>& change) {
  LayoutDocument& doc = state.Document;
  EditHistory& history = state.History;
  const HistoryMark before = MarkOf(history);
  // The change returns only a refresh, so these counters are compared afterwards to learn whether
  // it replaced or saved the document.
  const uint32_t replacements = doc.Replacements;
  const uint32_t saves = doc.Saves;
  const std::size_t size = doc.Items.size();
  const int32_t count = doc.ItemCount;
  if (step) {
    BeginChange(history, doc, step->Kind, step->Footprint);
  } else {
    // Closes a step still held open, so that this command's effects do not end up inside it.
    EndChange(history, doc);
  }
  const Refresh refresh = change();
  if (doc.Replacements != replacements) {
    ResetHistory(history, doc);
  } else {
    if (step && !step->Grouped) EndChange(history, doc);
    // A change no step recorded: the steps would no longer fit the array.
    if (!step && (doc.Items.size() != size || doc.ItemCount != count)) ResetHistory(history, doc);
    // Comes after EndChange, so that the saved mark includes the step just recorded.
    if (doc.Saves != saves) MarkSaved(history);
  }
  TellIfChanged(state, port, before);
  return refresh;
}

void EndOpenChange(ShellState& state, ShellPort& port) {
  const HistoryMark before = MarkOf(state.History);
  EndChange(state.History, state.Document);
  TellIfChanged(state, port, before);
}

// Nothing is recorded until the release: a press with five repeats leaves Steps empty, then gives
// one step.
void BeginGroupedStep(ShellState& state, StepKind kind) {
  BeginChange(state.History, state.Document, kind, SelectedItems());
}

void EndGroupedStep(ShellState& state, ShellPort& port) { EndOpenChange(state, port); }

Refresh UndoCommand(ShellState& state, ShellPort& port, const PictureHooks& pictures) {
  return TakeStep(state, port, pictures, Undo);
}

Refresh RedoCommand(ShellState& state, ShellPort& port, const PictureHooks& pictures) {
  return TakeStep(state, port, pictures, Redo);
}

Refresh GoToHistoryPosition(ShellState& state, ShellPort& port, std::size_t position, const PictureHooks& pictures) {
  const HistoryMark before = MarkOf(state.History);
  const std::size_t from = state.History.Position;
  // Choosing the position where the document already stands counts as no move and refreshes
  // nothing.
  const bool moved = GoToStep(state.History, state.Document, position, pictures) && state.History.Position != from;
  TellIfChanged(state, port, before);
  return moved ? kRefreshView : kRefreshNone;
}

std::string HistoryCommandText(const ShellState& state, int32_t command, common::UiPort* language) {
  // Any command other than kCmdUndo is treated as Redo.
  const bool undo = command == kCmdUndo;
  const std::optional<std::string> name = undo ? NextUndoName(state.History) : NextRedoName(state.History);
  auto translated = [language](const std::string& text) { return language ? language->Translated(text) : text; };
  if (!name) return translated(undo ? common::UiText::tr("Undo") : common::UiText::tr("Redo"));
  // The step's name (from the table of steps, which the catalogue takes whole) in the entry's words.
  return common::FillIn(translated(undo ? common::UiText::tr("Undo %1") : common::UiText::tr("Redo %1")),
                        {translated(*name)});
}

bool HistoryCommandEnabled(const ShellState& state, int32_t command) {
  if (command == kCmdUndo) return NextUndoName(state.History).has_value();
  if (command == kCmdRedo) return NextRedoName(state.History).has_value();
  return true;
}

// The result refers to state.HistoryMenu, so the next call overwrites it.
const std::vector<HistoryMenuEntry>& RebuildHistoryMenu(ShellState& state, ShellPort& port) {
  EndOpenChange(state, port);
  const EditHistory& history = state.History;
  const std::size_t size = history.Steps.size();
  const std::size_t position = history.Position;
  // Up to kHistoryMenuSteps positions, from 14 below where the document stands upwards.
  constexpr std::size_t kBelow = 14;
  // The test avoids unsigned wrap-around. With 63 steps and position 33, bottom is 19 and top 43:
  // 25 entries, the current one at index 10.
  std::size_t bottom = position > kBelow ? position - kBelow : 0;
  const std::size_t top = std::min(size, bottom + kHistoryMenuSteps - 1);
  // Near the newest step the window is extended downwards to stay full: with 30 steps at position
  // 30, bottom drops from 16 to 6. A history too short to fill it starts at 0.
  bottom = top >= kHistoryMenuSteps - 1 ? std::min(bottom, top - (kHistoryMenuSteps - 1)) : 0;
  std::vector<HistoryMenuEntry>& menu = state.HistoryMenu;
  menu.clear();
  // The test decrements p before the body runs, so the body sees top down to bottom, both
  // included, even when bottom is 0.
  for (std::size_t p = top + 1; p-- > bottom;) {
    HistoryMenuEntry entry;
    entry.Command = kCmdHistoryStep + static_cast<int32_t>(menu.size());
    // Position p means p steps are applied, so the entry is named after step p - 1; position 0 has
    // none.
    entry.Text = p == 0 ? kHistoryStartText : StepName(history.Steps[p - 1].Kind);
    entry.Position = p;
    entry.Current = p == position;
    entry.Undone = p > position;
    menu.push_back(std::move(entry));
  }
  return menu;
}

std::size_t HistoryLimitOf(const EditorSettings& settings) {
  // Zero or negative settings count as 1 MB. The cast comes before the shift because 2048 MB in
  // bytes would overflow a 32-bit int.
  return static_cast<std::size_t>(std::max(settings.HistoryMemoryMB, 1)) << 20;
}

}  // namespace editor
