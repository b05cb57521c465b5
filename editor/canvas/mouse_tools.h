#pragma once
// The mouse tools of the canvas: selecting by click or rectangle, moving, resizing by a corner
// handle, drawing boxes, circles and lines, and the position and size read-outs of the status bar.
// Every function works on the plain state passed in; the ones that change what the window shows
// return the Refresh set the caller carries out (DrawLayout, FillList, SetMenus).

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/canvas/canvas_state.h"
#include "editor/canvas/measure_snap.h"

#include "editor/document/canvas_point.h"
#include "editor/document/editor_port.h"
#include "editor/document/editor_settings.h"
#include "editor/document/item_size_text.h"
#include "editor/document/layout_document.h"
#include "editor/document/measures.h"

namespace editor {

// The values of DrawMode, the current mouse tool.
enum DrawModeValue : int32_t {
  kModeSelect = 0,
  kModeMoving = 1,
  kModeBox = 2,
  kModeCircle = 3,
  kModeLine = 4,
  kModeResizing = 5,
  kModeMeasure = 6,  // the measuring tool: a drag reads a distance and changes nothing
};

// What a drag started from, kept from the press until its release, so that Escape can put it back
// (CancelDrag): the records of the items a move or resize drag may change, and Dirty.
struct DragOrigin {
  std::vector<std::pair<int32_t, LayoutItem>> Items;
  int32_t Dirty = 0;
};

// The drag state: made by a press, cleared by the release. Canvas coordinates.
struct DragState {
  int32_t ButtonDown = 0;  // 1 from a press until the release that follows a drag
  int32_t Dragged = 0;     // 1 once the pointer moved with the button held
  CanvasPoint DragStart;   // the press point, snapped
  CanvasPoint DragPoint;   // the latest pointer point, snapped
  // (start, end) of the rubber-band shape now drawn on the canvas; empty at the press, when nothing
  // is drawn yet, and after the release.
  std::optional<ItemRect> RubberBand;
  CanvasPoint MoveAnchor;  // where the next move or resize step is measured from
  int32_t GrabbedItem = 0;
  int32_t GrabbedHandle = 0;         // 1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left
  int32_t CaptureNextSelection = 0;  // the next selection rectangle is captured instead
  int32_t StepRefused = 0;           // 1 once a move or resize step of this drag was refused (and beeped)
  std::optional<DragOrigin> Start;   // from the press until its release
  // The measuring tool: whether its start and its latest end point lie on an item point, which marks
  // are drawn with the band now (bit 0 at the start, bit 1 at the end), and whether a measurement
  // is still on the canvas after its release.
  int32_t MeasureStartOnItem = 0;
  int32_t MeasureEndOnItem = 0;
  int32_t MeasureMarks = 0;
  int32_t MeasureShown = 0;
  // The move drag's index of the items that stay put, for the clearance read-out; built at the
  // first step.
  std::optional<ClearanceIndex> Clearances;
};

// GetFeetText: the sizes of a rectangle of canvas pixels at the current PPC and FPC (not the item's
// ScaleFactor); with metric Units in metres and centimetres at SF pixels a foot.
SizeTexts GetFeetText(ItemRect rect, const EditorSettings& settings);

// GetFeetLength: the length of the line from a to b; Inches is N(V) + "\"". With metric Units the
// length in metres and in centimetres + " cm".
SizeTexts GetFeetLength(CanvasPoint a, CanvasPoint b, const EditorSettings& settings);

// The text ShowPointerLocation writes into the first status-bar part for point:
// "Loc: " + feet and inches of x + " ," + feet and inches of y; with metric Units "Loc: 9.14 m, 3.81 m".
std::string PointerLocationText(CanvasPoint point, const EditorSettings& settings);

// ShowPointerLocation: the read-out of DragPoint for the first status-bar part.
void ShowPointerLocation(const DragState& drag, const EditorSettings& settings, struct CanvasFeedback& feedback);

// The summary DisplayListItem shows: Desc + ":   " + feet text + "     (" + inch text + ")"; with
// metric Units the item's real size in metres and centimetres.
std::string ItemSummaryText(const LayoutItem& item, const EditorSettings& settings);

// The item rectangle in canvas pixels: each coordinate times SF / ScaleFactor, rounded half to even;
// not normalised.
ItemRect ItemCanvasRect(const LayoutItem& item, const EditorSettings& settings);

// The rectangle a click must fall in to hit the item: its canvas rectangle, for a line ordered and
// grown by 5 pixels on every side.
ItemRect ItemHitRect(const LayoutItem& item, const EditorSettings& settings);

// Left and top edges inside, right and bottom edges outside; an inside-out rectangle holds nothing.
bool PointInRect(CanvasPoint q, ItemRect r);

// PtInResizeHandle: the handle square (size handleSize) around r that holds q: 1 top-left,
// 2 top-right, 3 bottom-right, 4 bottom-left, the first that holds winning; 0 for none.
int32_t PtInResizeHandle(CanvasPoint q, ItemRect r, int32_t handleSize);

// What a press at a point hits.
struct ItemHit {
  enum Kind { kNothing, kBody, kHandle } What = kNothing;
  int32_t Item = 0;
  int32_t Handle = 0;
  bool operator==(const ItemHit&) const = default;
};

// The hit test of a press, from the top item down: a handle of a selected item, else the body.
ItemHit HitTestPress(const LayoutDocument& doc, const EditorSettings& settings, CanvasPoint q);

// The hit test of a double click: bodies only, from the top item down; 0 for none.
int32_t HitTestBody(const LayoutDocument& doc, const EditorSettings& settings, CanvasPoint q);

// SelectGroup: Selected = 1 on every live item whose Group equals key exactly (key not empty).
void SelectGroup(LayoutDocument& doc, const std::string& key);

// ManageSelection: the hit test of a press at q (unsnapped) and the selection change it makes; sets
// DrawMode (0 on empty canvas, 1 on a body, 5 on a handle), MoveAnchor, GrabbedItem, GrabbedHandle and
// the item summary for the second status-bar part.
Refresh ManageSelection(LayoutDocument& doc, EditorSettings& settings, DragState& drag, struct CanvasFeedback& feedback,
                        CanvasPoint q, bool ctrl);

// SelectByRectangle: selects every live item whose hit rectangle overlaps rect by at least one pixel.
// An empty rectangle (zero width or height) selects nothing and asks for no repaint.
Refresh SelectByRectangle(LayoutDocument& doc, const EditorSettings& settings, ItemRect rect);

// ResizeItem: moves the corner handle of item by (dx, dy) in the item's own units. Returns false, with
// the item unchanged, when a coordinate would leave the 32-bit range.
bool ResizeItem(LayoutItem& item, int32_t handle, int64_t dx, int64_t dy);

// A canvas distance in pixels converted to an item's own units: round(scaleFactor x d / SF), in 64 bits.
int64_t CanvasToItemUnits(int32_t d, int32_t scaleFactor, const EditorSettings& settings);

// The measuring tool's read-out of the distance from a to b: "Measure:   " + straight distance +
// "     dx " + signed dx + "  dy " + signed dy, in the setting Units at SF pixels a foot.
std::string MeasureText(CanvasPoint a, CanvasPoint b, const EditorSettings& settings);

// Whether the pointer over the canvas is the cross-hair (drawing and resizing) or the arrow.
inline bool CanvasShowsCrossHair(const EditorSettings& settings) { return settings.DrawMode >= kModeBox; }

// --- The canvas's mouse messages ---

// What the window shows for a canvas message besides its repaints: the new texts of the status-bar
// parts (none: the part keeps its text; the third is the selection's part: a move's clearance) and
// whether to beep. The tools write no status text and play
// no beep themselves; the dispatcher carries this out.
struct CanvasFeedback {
  std::array<std::optional<std::string>, 3> Status;
  bool Beep = false;
  bool operator==(const CanvasFeedback&) const = default;
};

// Everything the mouse tools work on, for one message.
struct MouseContext {
  LayoutDocument& Doc;
  EditorSettings& Settings;
  DragState& Drag;
  CanvasState& Canvas;               // the surface drawn on and the view origin
  EditorPort& Port;                  // Present, sounds, clipboard
  std::filesystem::path WorkFolder;  // where "tempfiles" lives (empty: the current folder)
  CanvasFeedback Feedback = {};      // what the handlers ask the window to show
};

enum class CanvasMessage { LeftButtonDown, MouseMove, LeftButtonUp, LeftDoubleClick, Other };

// One mouse message of the canvas control, with the point in client coordinates.
struct CanvasMouseMessage {
  CanvasMessage Kind = CanvasMessage::Other;
  CanvasPoint Client;  // the point in the canvas control's client area (its visible part)
  bool LeftButtonHeld = false;
  bool CtrlHeld = false;
};

// What the caller does after a message: the status texts and beep, the refreshes, and the item whose
// properties dialog to open (0 for none; after it closes, FillList and DrawLayout).
struct CanvasReply {
  Refresh Refreshes = kRefreshNone;
  int32_t PropertiesItem = 0;
  CanvasFeedback Feedback;
};

// The canvas point of a client point: the view origin plus the client values taken as signed 16-bit
// numbers; at a press, negative client values count as 0.
CanvasPoint CanvasPointOf(const CanvasState& canvas, CanvasPoint client, bool atPress);

// The handlers take canvas points (CanvasPointOf) and leave the status texts and the beep they ask
// for in m.Feedback, for the caller to show.
// OnCanvasMouseDown: empties the status bar, hit-tests and selects in the select, move and resize
// tools, records the snapped anchor and starts the drag state.
Refresh OnCanvasMouseDown(MouseContext& m, CanvasPoint point, bool ctrl);

// OnCanvasMouseMove: ignored unless a press started a drag and the left button is held. Moves or
// resizes the selected items, or draws the rubber band of the drawing and select tools (not-xor, so
// the next step erases it) with the size read-out. A move or resize step that would take an item
// outside the 32-bit range is refused: nothing moves, and the first refusal of a drag beeps.
Refresh OnCanvasMouseMove(MouseContext& m, CanvasPoint point, bool leftHeld, bool ctrl);

// OnCanvasMouseUp: ends a drag: orders resized rectangles, adds the drawn item, selects by the
// rectangle or captures it; returns to the select tool as AutoSelectMode says.
Refresh OnCanvasMouseUp(MouseContext& m);

// OnCanvasDoubleClick: in the select tool, the item under the point for its properties dialog;
// otherwise, or on no item, a beep (m.Feedback).
CanvasReply OnCanvasDoubleClick(MouseContext& m, CanvasPoint point);

// Escape during a drag: the items moved or resized since the press go back to their records of the
// press and Dirty to its value then; a rubber band is erased and no item is drawn, selected or
// captured (an armed capture waits for the next rectangle). The drag is over: the moves and the
// release that follow change nothing. Returns false, doing nothing, when the button is not held.
bool CancelDrag(MouseContext& m, Refresh& refresh);

// CanvasWindowProc: routes one message of the canvas to the handler above.
CanvasReply CanvasWindowProc(MouseContext& m, const CanvasMouseMessage& message);

}  // namespace editor
