#pragma once
// The canvas's keys, which the mouse tools leave free: the arrow keys move the selection (a grid cell,
// ten with Ctrl, an inch with Shift), and Tab and Shift+Tab select the next or previous item (Escape,
// which ends a drag, is the mouse tools' CancelDrag). Plain state in, a Refresh set out, as the mouse
// tools do.

#include <cstdint>

#include "editor/canvas/mouse_tools.h"

namespace editor {

enum class CanvasKey { Left, Right, Up, Down, Tab, BackTab, Escape, Other };

// One key message of the canvas control while it has the keyboard focus: a press (an automatic
// repeat of a held key too) or a release, and the modifiers held.
struct CanvasKeyMessage {
  CanvasKey Key = CanvasKey::Other;
  bool Release = false;
  bool AutoRepeat = false;
  bool Shift = false;
  bool Ctrl = false;
};

// The canvas keys' state between messages.
struct KeyboardState {
  int32_t TabItem = 0;                   // the item Tab or Shift+Tab went to last
  CanvasKey HeldKey = CanvasKey::Other;  // the arrow key whose press moved the selection, until released
  bool RefusalBeeped = false;            // a refused move of the held key has beeped
};

// The step of one arrow key: its direction (one of dx, dy is -1 or 1, the other 0), ten steps with
// Ctrl, and inches with Shift instead of grid cells.
struct KeyMove {
  int32_t Dx = 0;
  int32_t Dy = 0;
  bool Ten = false;
  bool Inches = false;
};

// What a key move did: nothing to move (no item is selected: the key is left to the view), a move
// refused (at the canvas's edge, or a coordinate would leave the 32-bit range), or a move, with the
// item the status bar shows (the top-most selected one).
struct KeyMoveResult {
  enum Kind { kNothingSelected, kRefused, kMoved } What = kNothingSelected;
  int32_t Item = 0;
  Refresh Refreshes = kRefreshNone;
  CanvasFeedback Feedback;
};

// Moves every selected live item by one step of move, measured at the top-most selected item: its
// left (or top) edge goes one grid cell on, or to the grid line nearest that with SnapToGrid on (half
// cells with SnapHalf); with Inches to the next whole inch of the item's own scale, snapping aside
// (one unit of the item where an inch is less than one). The other selected items move by the same canvas
// distance in their own units. A selection on the canvas does not leave it: the step stops at the
// edge, and a selection at or beyond that edge moves no further that way (kRefused). A step that
// would take a coordinate outside the 32-bit range moves nothing (kRefused). On a move: Dirty = 1,
// the status texts of a press on the item (its position and summary) and FillList + DrawLayout.
KeyMoveResult MoveSelectionByKey(LayoutDocument& doc, const EditorSettings& settings, KeyMove move);

// Tab (forward) or Shift+Tab: selects the live item after (before) current, wrapping around, with its
// group as a click does, and nothing else; items of the selection are passed over while others are
// left. When current is not a selected live item (0, or the user has selected others since), the walk
// starts from the top-most (bottom-most) selected item, or before item 1 (after ItemCount) when none
// is selected. Returns the item now selected, 0 when the layout has none.
int32_t SelectNextItem(LayoutDocument& doc, int32_t current, bool forward);

// The top-most selected live item, 0 for none.
int32_t TopSelectedItem(const LayoutDocument& doc);

// The view origin that shows rect (canvas pixels, any order): origin itself when rect is already in
// the view of viewWidth x viewHeight; otherwise moved as little as brings it in, its top-left corner
// first when it is larger than the view, and held where the canvas (canvasSize square) ends.
CanvasPoint ViewOriginShowing(ItemRect rect, CanvasPoint origin, int32_t viewWidth, int32_t viewHeight,
                              int32_t canvasSize = kCanvasSize);

}  // namespace editor
