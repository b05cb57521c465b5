#pragma once
// The edit history in the shell: which step each command records, the one place where a command's
// change of the document becomes a step, Undo, Redo and the History menu.
//
// Every way the document changes goes through here: DispatchCommand runs each command through
// RunRecorded with the command's step from StepOfCommand; the canvas's mouse, the library panel and the
// properties dialog record their changes the same way. A command without a step must leave the
// document's records alone (selection and view switches do); should one change the array's size or
// ItemCount anyway, the history begins afresh rather than undo into a layout it does not know.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/document/edit_history.h"
#include "editor/document/editor_port.h"
#include "editor/shell/shell_port.h"
#include "editor/shell/shell_state.h"

namespace editor {

// The step a command records: its kind and the slots it can touch. Grouped steps stay open after
// the command, so that repeats join them, until EndGroupedStep.
struct CommandStep {
  StepKind Kind = StepKind::Move;
  ChangeFootprint Footprint;
  bool Grouped = false;
};

// The step of command on the document as it stands; nothing for a command that changes no record
// (view switches, selection, saving, the history's own commands).
std::optional<CommandStep> StepOfCommand(const LayoutDocument& doc, int32_t command);

// The step a drag of the current mouse tool records (DrawMode after the press): a move, a resize or
// a drawn box, circle or line; nothing for selecting.
std::optional<CommandStep> StepOfDrag(const ShellState& state);

// Runs change as one step (none when step is empty, after ending any open change), then begins the
// history afresh when the document was replaced (Open, New) or marks the saved step when it was
// saved, and tells the port when the history changed.
Refresh RunRecorded(ShellState& state, ShellPort& port, const std::optional<CommandStep>& step,
                    const std::function<Refresh()>& change);

// Ends the open change (a drag, keys held down) and records it; the port hears of it.
void EndOpenChange(ShellState& state, ShellPort& port);

// Keyboard moves: each press or repeat begins (or joins) a grouped step of kind for the selected
// items before it moves them; the key's release ends it, so that one press and its repeats are one step.
void BeginGroupedStep(ShellState& state, StepKind kind);
void EndGroupedStep(ShellState& state, ShellPort& port);

// Undo, Redo and going to a position of the history, with the refreshes of the changed document. Undo
// and Redo beep when there is nothing to take back or do again.
// Records with a picture look it up through pictures again.
Refresh UndoCommand(ShellState& state, ShellPort& port, const PictureHooks& pictures);
Refresh RedoCommand(ShellState& state, ShellPort& port, const PictureHooks& pictures);
Refresh GoToHistoryPosition(ShellState& state, ShellPort& port, std::size_t position, const PictureHooks& pictures);

// The texts of the Undo and Redo entries: "Undo Move", "Redo Properties", or "Undo" and "Redo" alone
// when there is no step, which is when the entries are greyed (HistoryCommandEnabled false); in the
// port's language where one is given.
std::string HistoryCommandText(const ShellState& state, int32_t command, common::UiPort* language = nullptr);
bool HistoryCommandEnabled(const ShellState& state, int32_t command);

// The History menu: the steps nearest to where the document stands, newest first, the current one
// marked, down to "Start" (the layout as the history began) when it is among them. Its commands are
// kCmdHistoryStep + the entry's index; choosing one goes to that entry's position. Rebuilt each time
// the menu opens; an open change is ended first.
const std::vector<HistoryMenuEntry>& RebuildHistoryMenu(ShellState& state, ShellPort& port);
inline constexpr std::size_t kHistoryMenuSteps = 25;
inline constexpr const char* kHistoryStartText = "Start";

// The memory limit of the settings (HistoryMemoryMB), in bytes.
std::size_t HistoryLimitOf(const EditorSettings& settings);

}  // namespace editor
