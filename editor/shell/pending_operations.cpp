#include "editor/shell/pending_operations.h"

#include "editor/shell/dispatcher.h"

namespace editor::pending {
namespace {

struct ZoomRow {
  int32_t SF, PPC, FPC;
};
constexpr ZoomRow kZoomRows[] = {{4, 20, 5}, {10, 20, 2}, {20, 20, 1}, {40, 40, 1}, {60, 60, 1}};

}  // namespace

Refresh OperationNotAvailable(ShellState& state, ShellPort& port, const char* operation) {
  TraceRoutine(state, port, operation);
  port.Beep();
  return kRefreshNone;
}

void DrawLayout(ShellState& state, ShellPort& port) {
  TraceRoutine(state, port, "DrawLayout");
  if (state.Canvas.Canvas) state.Canvas.Canvas->Clear(state.Settings.BGColor);
  port.Present();
}

Refresh SetZoom(ShellState& state, int32_t sf) {
  for (const ZoomRow& row : kZoomRows) {
    if (row.SF != sf) continue;
    state.Settings.SF = row.SF;
    state.Settings.PPC = row.PPC;
    state.Settings.FPC = row.FPC;
    return kRefreshMenus | kRefreshCanvas;
  }
  return kRefreshNone;
}

Refresh CycleZoom(ShellState& state) {
  constexpr int32_t count = sizeof(kZoomRows) / sizeof(kZoomRows[0]);
  for (int32_t i = 0; i < count; ++i)
    if (kZoomRows[i].SF == state.Settings.SF) return SetZoom(state, kZoomRows[(i + 1) % count].SF);
  return kRefreshNone;
}

bool RestoreSession(ShellState&, ShellPort&) { return false; }
bool SaveSession(ShellState&, ShellPort&) { return true; }
bool WriteLayoutOnExit(ShellState&, ShellPort&) { return true; }

}  // namespace editor::pending
