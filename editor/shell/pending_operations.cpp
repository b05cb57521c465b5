/*
 * Hands the operation's name to the trace, beeps and asks for no refresh.
 */
#include "editor/shell/pending_operations.h"

#include "editor/shell/dispatcher.h"

namespace editor::pending {

Refresh OperationNotAvailable(ShellState& state, ShellPort& port, const char* operation) {
  TraceRoutine(state, port, operation);
  port.Beep();
  return kRefreshNone;
}

}  // namespace editor::pending
