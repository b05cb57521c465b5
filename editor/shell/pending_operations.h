#pragma once
// Stand-ins for the operations of the editor's features (properties dialog, image library, help and
// update) until they reach the editor. Each is named after the operation it stands for and does the
// least that keeps the editor consistent; the dispatcher calls the real operation once it is available.

#include <cstdint>

#include "editor/document/editor_port.h"
#include "editor/shell/shell_port.h"
#include "editor/shell/shell_state.h"

namespace editor::pending {

// A command whose operation is not available yet: the refused-command beep.
Refresh OperationNotAvailable(ShellState& state, ShellPort& port, const char* operation);

}  // namespace editor::pending
