#pragma once
// Stand-ins for operations whose modules have not reached the editor yet. Each is named after the
// operation it stands for and does the least that keeps the editor consistent; the dispatcher calls
// the real operation once it is available.

#include <filesystem>

#include "editor/document/editor_port.h"
#include "editor/shell/shell_port.h"
#include "editor/shell/shell_state.h"

namespace editor::pending {

// A command whose operation is not available: the refused-command beep.
Refresh OperationNotAvailable(ShellState& state, ShellPort& port, const char* operation);

// DrawLayout: clears the canvas surface to BGColor and shows it.
void DrawLayout(ShellState& state, ShellPort& port);

// SetZoom: the zoom row's SF, PPC and FPC, then the menus and the canvas.
Refresh SetZoom(ShellState& state, int32_t sf);
// CycleZoom: the next zoom row by the current SF; any other SF changes nothing.
Refresh CycleZoom(ShellState& state);

// Session restore: false (no session) until the layout files arrive.
bool RestoreSession(ShellState& state, ShellPort& port);
// Session save and writing the layout on exit: nothing is written yet; reported as done.
bool SaveSession(ShellState& state, ShellPort& port);
bool WriteLayoutOnExit(ShellState& state, ShellPort& port);

}  // namespace editor::pending
