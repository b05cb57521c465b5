#include "editor/canvas/mouse_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "common/number_text.h"
#include "common/text_field.h"
#include "editor/canvas/capture.h"
#include "editor/document/item_moves.h"
#include "editor/document/snap.h"
#include "editor/document/unit_text.h"

namespace editor {
namespace {

constexpr int32_t kLineHitMargin = 5;

int32_t ToCanvas(int32_t v, const LayoutItem& item, const EditorSettings& settings) {
  return common::RoundHalfEven(static_cast<double>(v) * settings.SF / static_cast<double>(item.ScaleFactor));
}

int32_t Saturated(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

std::string_view GroupKey(const LayoutItem& item) {
  std::size_t length = 0;
  while (length < item.Group.size() && item.Group[length] != '\0') ++length;
  return {item.Group.data(), length};
}

}  // namespace

SizeTexts GetFeetText(ItemRect rect, const EditorSettings& settings) { return CanvasSizeTexts(rect, settings); }

SizeTexts GetFeetLength(CanvasPoint a, CanvasPoint b, const EditorSettings& settings) {
  if (settings.Units == kUnitsMetric) {
    const double feet = std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y) / settings.SF;
    return {MetresText(feet), CentimetresText(feet) + " cm"};
  }
  const double dx = PixelsToInches(static_cast<double>(b.x) - a.x, settings);
  const double dy = PixelsToInches(static_cast<double>(b.y) - a.y, settings);
  const int32_t v = common::RoundHalfEven(std::sqrt(dx * dx + dy * dy));
  return {FeetAndInchesText(v), common::NumberText(v) + "\""};
}

std::string PointerLocationText(CanvasPoint point, const EditorSettings& settings) {
  if (settings.Units == kUnitsMetric)
    return "Loc: " + MetresText(point.x / static_cast<double>(settings.SF)) + ", " +
           MetresText(point.y / static_cast<double>(settings.SF));
  return "Loc: " + FeetAndInchesText(PixelsToInches(point.x, settings)) + " ," +
         FeetAndInchesText(PixelsToInches(point.y, settings));
}

void ShowPointerLocation(const DragState& drag, const EditorSettings& settings, CanvasFeedback& feedback) {
  feedback.Status[0] = PointerLocationText(drag.DragPoint, settings);
}

std::string ItemSummaryText(const LayoutItem& item, const EditorSettings& settings) {
  const SizeTexts texts = ItemSizeTextsInUnits(item, settings);
  return common::FieldText(item.Desc) + ":   " + texts.Feet + "     (" + texts.Inches + ")";
}

ItemRect ItemCanvasRect(const LayoutItem& item, const EditorSettings& settings) {
  return {ToCanvas(item.X1, item, settings), ToCanvas(item.Y1, item, settings), ToCanvas(item.X2, item, settings),
          ToCanvas(item.Y2, item, settings)};
}

ItemRect ItemHitRect(const LayoutItem& item, const EditorSettings& settings) {
  ItemRect r = ItemCanvasRect(item, settings);
  if (item.Shape != kShapeLine) return r;
  r = OrderPoints(r);
  return {Saturated(int64_t{r.x1} - kLineHitMargin), Saturated(int64_t{r.y1} - kLineHitMargin),
          Saturated(int64_t{r.x2} + kLineHitMargin), Saturated(int64_t{r.y2} + kLineHitMargin)};
}

bool PointInRect(CanvasPoint q, ItemRect r) { return q.x >= r.x1 && q.x < r.x2 && q.y >= r.y1 && q.y < r.y2; }

int32_t PtInResizeHandle(CanvasPoint q, ItemRect r, int32_t m) {
  // Held at the 32-bit limits: an item there keeps the squares that fit.
  auto less = [m](int32_t v) { return Saturated(int64_t{v} - m); };
  auto more = [m](int32_t v) { return Saturated(int64_t{v} + m); };
  const ItemRect squares[4] = {
      {less(r.x1), less(r.y1), r.x1, r.y1},
      {r.x2, less(r.y1), more(r.x2), r.y1},
      {r.x2, r.y2, more(r.x2), more(r.y2)},
      {less(r.x1), r.y2, r.x1, more(r.y2)},
  };
  for (int32_t i = 0; i < 4; ++i) {
    if (PointInRect(q, squares[i])) return i + 1;
  }
  return 0;
}

ItemHit HitTestPress(const LayoutDocument& doc, const EditorSettings& settings, CanvasPoint q) {
  for (int32_t d = doc.ItemCount; d >= 1; --d) {
    const LayoutItem& item = doc.Items[d];
    if (item.Selected != 0) {
      if (int32_t handle = PtInResizeHandle(q, ItemCanvasRect(item, settings), settings.MSize); handle != 0) {
        return {ItemHit::kHandle, d, handle};
      }
    }
    if (PointInRect(q, ItemHitRect(item, settings))) return {ItemHit::kBody, d, 0};
  }
  return {};
}

int32_t HitTestBody(const LayoutDocument& doc, const EditorSettings& settings, CanvasPoint q) {
  for (int32_t d = doc.ItemCount; d >= 1; --d) {
    if (PointInRect(q, ItemHitRect(doc.Items[d], settings))) return d;
  }
  return 0;
}

void SelectGroup(LayoutDocument& doc, const std::string& key) {
  if (key.empty()) return;
  for (int32_t i = 1; i <= doc.ItemCount; ++i) {
    if (GroupKey(doc.Items[i]) == key) doc.Items[i].Selected = 1;
  }
}

Refresh ManageSelection(LayoutDocument& doc, EditorSettings& settings, DragState& drag, CanvasFeedback& feedback,
                        CanvasPoint q, bool ctrl) {
  const ItemHit hit = HitTestPress(doc, settings, q);
  if (hit.What == ItemHit::kNothing) {
    UnselectAll(doc);
    settings.DrawMode = kModeSelect;
    return kRefreshList | kRefreshCanvas;
  }

  Refresh refresh = kRefreshNone;
  LayoutItem& item = doc.Items[hit.Item];
  if (hit.What == ItemHit::kHandle) {
    drag.GrabbedItem = hit.Item;
    drag.GrabbedHandle = hit.Handle;
    settings.DrawMode = kModeResizing;
  } else if (item.Selected != 0) {
    if (ctrl) {
      item.Selected = 0;  // Ctrl+click takes a selected item out; the rest still move
      refresh = kRefreshList | kRefreshCanvas;
    }
    settings.DrawMode = kModeMoving;
  } else {
    if (!ctrl) UnselectAll(doc);
    item.Selected = 1;
    SelectGroup(doc, std::string(GroupKey(item)));
    refresh = kRefreshList | kRefreshCanvas;
    settings.DrawMode = kModeMoving;
  }
  feedback.Status[1] = ItemSummaryText(item, settings);
  drag.MoveAnchor = settings.SnapToGrid != 0 && !ctrl ? SnapPoint(q, settings) : q;
  return refresh;
}

Refresh SelectByRectangle(LayoutDocument& doc, const EditorSettings& settings, ItemRect rect) {
  const ItemRect s = OrderPoints(rect);
  if (s.x1 == s.x2 || s.y1 == s.y2) return kRefreshNone;
  for (int32_t i = 1; i <= doc.ItemCount; ++i) {
    // An item rectangle turned inside out by a resize still counts by its ordered area.
    const ItemRect r = OrderPoints(ItemHitRect(doc.Items[i], settings));
    const bool overlap = std::max(s.x1, r.x1) < std::min(s.x2, r.x2) && std::max(s.y1, r.y1) < std::min(s.y2, r.y2);
    if (overlap) doc.Items[i].Selected = 1;
  }
  return kRefreshList | kRefreshCanvas;
}

bool ResizeItem(LayoutItem& item, int32_t handle, int64_t dx, int64_t dy) {
  int32_t* x = nullptr;
  int32_t* y = nullptr;
  switch (handle) {
    case 1:
      x = &item.X1;
      y = &item.Y1;
      break;
    case 2:
      x = &item.X2;
      y = &item.Y1;
      break;
    case 3:
      x = &item.X2;
      y = &item.Y2;
      break;
    case 4:
      x = &item.X1;
      y = &item.Y2;
      break;
    default: return true;
  }
  const std::optional<int32_t> newX = ShiftedCoordinate(*x, dx);
  const std::optional<int32_t> newY = ShiftedCoordinate(*y, dy);
  if (!newX || !newY) return false;
  *x = *newX;
  *y = *newY;
  return true;
}

int64_t CanvasToItemUnits(int32_t d, int32_t scaleFactor, const EditorSettings& settings) {
  return ToItemUnits(d, scaleFactor, settings.SF);
}

std::string MeasureText(CanvasPoint a, CanvasPoint b, const EditorSettings& settings) {
  const double sf = settings.SF > 0 ? settings.SF : 1;
  const double dx = (static_cast<double>(b.x) - a.x) / sf, dy = (static_cast<double>(b.y) - a.y) / sf;
  return "Measure:   " + LengthText(std::hypot(dx, dy), settings.Units) + "     dx " + LengthText(dx, settings.Units) +
         "  dy " + LengthText(dy, settings.Units);
}

}  // namespace editor

// --- The canvas's mouse messages ---

namespace editor {
namespace {

int32_t ClientValue(int32_t v, bool atPress) {
  // The values arrive as signed 16-bit numbers; beyond that range they are held at its ends.
  const int32_t clamped = std::clamp<int32_t>(v, INT16_MIN, INT16_MAX);
  return atPress && clamped < 0 ? 0 : clamped;
}

bool SnapsNow(const EditorSettings& settings, bool ctrl) { return settings.SnapToGrid != 0 && !ctrl; }

std::string SizeReadOut(const char* label, const SizeTexts& texts) {
  return label + texts.Feet + "     (" + texts.Inches + ")";
}

// The pen of the rubber bands for the duration of one drawing; the surface's own pen comes back
// afterwards, so DrawLayout never paints with a rubber-band pen.
class RubberBandPen {
 public:
  RubberBandPen(Surface& surface, PenStyle style, int32_t width, MixMode mix)
      : surface_(surface), saved_(surface.State()) {
    surface.SetPenStyle(style);
    surface.SetPenWidth(width);
    surface.SetMixMode(mix);
  }
  ~RubberBandPen() {
    surface_.SetPenStyle(saved_.Pen);
    surface_.SetPenWidth(saved_.PenWidth);
    surface_.SetMixMode(saved_.Mix);
  }
  RubberBandPen(const RubberBandPen&) = delete;
  RubberBandPen& operator=(const RubberBandPen&) = delete;

 private:
  Surface& surface_;
  SurfaceState saved_;
};

// Draws the rubber band of the tool over rect (its two points in drag order).
void DrawBand(Surface& surface, int32_t mode, ItemRect rect, int32_t color) {
  if (mode == kModeLine) {
    surface.Line(rect.x1, rect.y1, rect.x2, rect.y2, color);
    return;
  }
  const ItemRect n = OrderPoints(rect);
  if (mode == kModeCircle) {
    surface.Ellipse(n.x1, n.y1, n.x2, n.y2, color, kNoFill, kFillSolid);
  } else {
    surface.Box(n.x1, n.y1, n.x2, n.y2, color, 0, kNoFill, kFillSolid);
  }
}

// A move or resize step changes every selected item or, when one would leave the 32-bit range, none:
// the items stay where they are and the anchor too, so the next step is measured from there. The
// refusal beeps once a drag.
bool StoreStep(const std::vector<std::pair<int32_t, LayoutItem>>& stepped, bool refused, LayoutDocument& doc,
               DragState& drag, CanvasFeedback& feedback) {
  if (refused) {
    if (drag.StepRefused == 0) feedback.Beep = true;
    drag.StepRefused = 1;
    return false;
  }
  for (const auto& [slot, item] : stepped) doc.Items[slot] = item;
  return true;
}

bool MoveSelected(LayoutDocument& doc, const EditorSettings& settings, DragState& drag, CanvasFeedback& feedback,
                  CanvasPoint step) {
  std::vector<std::pair<int32_t, LayoutItem>> stepped;
  bool refused = false;
  for (int32_t i = 1; i <= doc.ItemCount && !refused; ++i) {
    const LayoutItem& item = doc.Items[i];
    if (item.Selected == 0) continue;
    const std::optional<LayoutItem> moved = MovedItem(item, CanvasToItemUnits(step.x, item.ScaleFactor, settings),
                                                      CanvasToItemUnits(step.y, item.ScaleFactor, settings));
    if (moved) stepped.emplace_back(i, *moved);
    refused = !moved;
  }
  return StoreStep(stepped, refused, doc, drag, feedback);
}

bool ResizeSelected(LayoutDocument& doc, const EditorSettings& settings, DragState& drag, CanvasFeedback& feedback,
                    CanvasPoint step) {
  // The grabbed item's scale sets the step for all; should it have gone meanwhile (a key command during
  // the drag), the current scale stands in.
  const bool grabbedLive = drag.GrabbedItem >= 1 && drag.GrabbedItem <= doc.ItemCount;
  const int32_t scale = grabbedLive ? doc.Items[drag.GrabbedItem].ScaleFactor : settings.SF;
  const int64_t dx = CanvasToItemUnits(step.x, scale, settings);
  const int64_t dy = CanvasToItemUnits(step.y, scale, settings);
  std::vector<std::pair<int32_t, LayoutItem>> stepped;
  bool refused = false;
  for (int32_t i = doc.ItemCount; i >= 1 && !refused; --i) {
    if (doc.Items[i].Selected == 0) continue;
    LayoutItem item = doc.Items[i];
    refused = !ResizeItem(item, drag.GrabbedHandle, dx, dy);
    stepped.emplace_back(i, item);
  }
  return StoreStep(stepped, refused, doc, drag, feedback);
}

// --- The tools ---
// Each tool says what a press, a drag step and the release after a drag do in it; OnCanvasMouseDown,
// OnCanvasMouseMove and OnCanvasMouseUp do what every tool shares and hand the rest to the tool of
// DrawMode. Another tool is another row of ToolOf.

// One step of a drag: the band from the press point to the pointer (both snapped), and the step from
// the anchor of the last move or resize.
struct DragStep {
  ItemRect Band;
  CanvasPoint Step;
};

struct MouseTool {
  Refresh (*Press)(MouseContext& m, CanvasPoint point, bool ctrl);  // nullptr: the press only starts the drag
  Refresh (*Step)(MouseContext& m, const DragStep& step);
  Refresh (*Release)(MouseContext& m);
  // Where the press point (atStart) and each drag point snap to; nullptr: the grid, when snapping is
  // on and Ctrl is not held.
  CanvasPoint (*Snap)(MouseContext& m, CanvasPoint point, bool ctrl, bool atStart) = nullptr;
};

// The select, move and resize tools press alike: the press hits and selects, and the hit decides
// which of the three the drag is.
Refresh SelectingPress(MouseContext& m, CanvasPoint point, bool ctrl) {
  return ManageSelection(m.Doc, m.Settings, m.Drag, m.Feedback, point, ctrl);
}

// Select: a dashed rubber-band rectangle; at the release it selects what it meets, or is captured
// as a picture when Ctrl+I asked for that.
Refresh SelectStep(MouseContext& m, const DragStep& s) {
  Surface& surface = *m.Canvas.Canvas;
  RubberBandPen pen(surface, PenStyle::Dashed, 1, MixMode::NotXor);
  if (m.Drag.RubberBand) DrawBand(surface, kModeSelect, *m.Drag.RubberBand, m.Settings.FGColor);
  DrawBand(surface, kModeSelect, s.Band, m.Settings.FGColor);
  m.Feedback.Status[1] = SizeReadOut("Selection Rectangle:   ", GetFeetText(s.Band, m.Settings));
  return kRefreshNone;
}

Refresh SelectRelease(MouseContext& m) {
  DragState& drag = m.Drag;
  if (!drag.RubberBand) return kRefreshNone;
  Surface& surface = *m.Canvas.Canvas;
  {
    RubberBandPen pen(surface, PenStyle::Dashed, 1, MixMode::NotXor);
    DrawBand(surface, kModeSelect, *drag.RubberBand, m.Settings.FGColor);
  }
  m.Feedback.Status[1] = SizeReadOut("Selection Rectangle:   ", GetFeetText(*drag.RubberBand, m.Settings));
  if (drag.CaptureNextSelection == 1) {
    m.Feedback.Status[1] = CaptureSelection(m.Settings, m.Port, surface, *drag.RubberBand, m.WorkFolder).Notice;
    drag.CaptureNextSelection = 0;
    return kRefreshNone;
  }
  return SelectByRectangle(m.Doc, m.Settings, *drag.RubberBand);
}

// The clearance read-out of a move step, in the selection's status part; the index of the items
// that stay put is made at the first step of the drag.
void ShowClearance(MouseContext& m) {
  if (!m.Drag.Clearances) m.Drag.Clearances = BuildClearanceIndex(m.Doc);
  if (const std::optional<FeetRect> box = SelectionFeetRect(m.Doc))
    m.Feedback.Status[2] = ClearanceText(MeasureClearance(*m.Drag.Clearances, *box), m.Settings.Units);
}

// Move: every step moves the selected items with the pointer.
Refresh MoveStep(MouseContext& m, const DragStep& s) {
  if (!MoveSelected(m.Doc, m.Settings, m.Drag, m.Feedback, s.Step)) return kRefreshNone;
  m.Drag.MoveAnchor = m.Drag.DragPoint;
  m.Doc.Dirty = 1;
  ShowClearance(m);
  return kRefreshCanvas | kRefreshList;
}

Refresh NothingMore(MouseContext&) { return kRefreshNone; }

// Resize: every step moves the grabbed corner of the selected items; the release puts the boxes and
// circles the right way out again.
Refresh ResizeStep(MouseContext& m, const DragStep& s) {
  DragState& drag = m.Drag;
  if (!ResizeSelected(m.Doc, m.Settings, drag, m.Feedback, s.Step)) return kRefreshNone;
  // The grabbed item's size as it grows, in the form the press showed it.
  if (drag.GrabbedItem >= 1 && drag.GrabbedItem <= m.Doc.ItemCount)
    m.Feedback.Status[1] = ItemSummaryText(m.Doc.Items[drag.GrabbedItem], m.Settings);
  drag.MoveAnchor = drag.DragPoint;
  m.Doc.Dirty = 1;
  return kRefreshCanvas | kRefreshList;
}

Refresh ResizeRelease(MouseContext& m) {
  for (int32_t i = 1; i <= m.Doc.ItemCount; ++i) {
    LayoutItem& item = m.Doc.Items[i];
    if (item.Selected == 0 || item.Shape == kShapeLine) continue;
    const ItemRect r = OrderPoints({item.X1, item.Y1, item.X2, item.Y2});
    item.X1 = r.x1;
    item.Y1 = r.y1;
    item.X2 = r.x2;
    item.Y2 = r.y2;
  }
  return kRefreshCanvas;
}

// Box, circle and line: a solid rubber band with its size or length; the release adds the item.
Refresh ShapeStep(MouseContext& m, const DragStep& s) {
  const int32_t mode = m.Settings.DrawMode;
  Surface& surface = *m.Canvas.Canvas;
  RubberBandPen pen(surface, PenStyle::Solid, mode == kModeLine ? m.Settings.LineWidth : 3, MixMode::NotXor);
  if (m.Drag.RubberBand) DrawBand(surface, mode, *m.Drag.RubberBand, m.Settings.FGColor);
  DrawBand(surface, mode, s.Band, m.Settings.FGColor);
  m.Feedback.Status[1] =
      mode == kModeLine ? SizeReadOut("Line Length:   ", GetFeetLength(m.Drag.DragStart, m.Drag.DragPoint, m.Settings))
                        : SizeReadOut(mode == kModeBox ? "Box:   " : "Circle:   ", GetFeetText(s.Band, m.Settings));
  m.Doc.Dirty = 1;
  return kRefreshNone;
}

Refresh ShapeRelease(MouseContext& m) {
  const DragState& drag = m.Drag;
  if (!drag.RubberBand) return kRefreshNone;
  const int32_t mode = m.Settings.DrawMode;
  {
    RubberBandPen pen(*m.Canvas.Canvas, PenStyle::Solid, mode == kModeLine ? m.Settings.LineWidth : 3, MixMode::Copy);
    DrawBand(*m.Canvas.Canvas, mode, *drag.RubberBand, m.Settings.FGColor);
  }
  if (mode != kModeLine) {
    m.Feedback.Status[1] =
        SizeReadOut(mode == kModeBox ? "Box:  " : "Circle:  ", GetFeetText(*drag.RubberBand, m.Settings));
  }
  AddDrawnItem(m.Doc, m.Settings, mode, *drag.RubberBand);
  return kRefreshCanvas;
}

// Measure: a dashed band from the press point to the pointer with the distance, dx and dy; the ends
// snap to item corners and edge midpoints near them (marked by a small square) or else to the grid.
// The document is never touched; the last measurement stays drawn until the next repaint.
constexpr int32_t kMeasureMarkHalfSide = 3;

CanvasPoint MeasureSnap(MouseContext& m, CanvasPoint point, bool ctrl, bool atStart) {
  std::optional<CanvasPoint> onItem;
  if (!ctrl) onItem = NearestItemPoint(m.Doc, m.Settings, point, kMeasureSnapDistance);
  (atStart ? m.Drag.MeasureStartOnItem : m.Drag.MeasureEndOnItem) = onItem ? 1 : 0;
  if (onItem) return *onItem;
  return SnapsNow(m.Settings, ctrl) ? SnapPoint(point, m.Settings) : point;
}

// Draws (or, drawn again, erases) the band with the marks of `marks`.
void DrawMeasurement(Surface& surface, ItemRect band, int32_t marks, int32_t color) {
  {
    RubberBandPen pen(surface, PenStyle::Dashed, 1, MixMode::NotXor);
    surface.Line(band.x1, band.y1, band.x2, band.y2, color);
  }
  RubberBandPen pen(surface, PenStyle::Solid, 1, MixMode::NotXor);
  const CanvasPoint ends[2] = {{band.x1, band.y1}, {band.x2, band.y2}};
  for (int end = 0; end < 2; ++end) {
    if ((marks & (1 << end)) == 0) continue;
    const double x = ends[end].x, y = ends[end].y;
    surface.Box(x - kMeasureMarkHalfSide, y - kMeasureMarkHalfSide, x + kMeasureMarkHalfSide, y + kMeasureMarkHalfSide,
                color, 0, kNoFill, kFillSolid);
  }
}

Refresh MeasurePress(MouseContext& m, CanvasPoint, bool) {
  // The measurement left by the last drag goes with a repaint.
  const bool shown = m.Drag.MeasureShown != 0;
  m.Drag.MeasureShown = 0;
  m.Drag.MeasureMarks = 0;
  return shown ? kRefreshCanvas : kRefreshNone;
}

Refresh MeasureStep(MouseContext& m, const DragStep& s) {
  DragState& drag = m.Drag;
  Surface& surface = *m.Canvas.Canvas;
  if (drag.RubberBand) DrawMeasurement(surface, *drag.RubberBand, drag.MeasureMarks, m.Settings.FGColor);
  drag.MeasureMarks = drag.MeasureStartOnItem | (drag.MeasureEndOnItem << 1);
  DrawMeasurement(surface, s.Band, drag.MeasureMarks, m.Settings.FGColor);
  m.Feedback.Status[1] = MeasureText(drag.DragStart, drag.DragPoint, m.Settings);
  return kRefreshNone;
}

Refresh MeasureRelease(MouseContext& m) {
  m.Drag.MeasureShown = m.Drag.RubberBand ? 1 : 0;
  return kRefreshNone;
}

constexpr MouseTool kSelectTool{SelectingPress, SelectStep, SelectRelease};
constexpr MouseTool kMoveTool{SelectingPress, MoveStep, NothingMore};
constexpr MouseTool kResizeTool{SelectingPress, ResizeStep, ResizeRelease};
constexpr MouseTool kShapeTool{nullptr, ShapeStep, ShapeRelease};
constexpr MouseTool kMeasureTool{MeasurePress, MeasureStep, MeasureRelease, MeasureSnap};

// The tool of a DrawMode value; nothing for a value no tool has (a damaged settings file).
const MouseTool* ToolOf(int32_t drawMode) {
  switch (drawMode) {
    case kModeSelect: return &kSelectTool;
    case kModeMoving: return &kMoveTool;
    case kModeResizing: return &kResizeTool;
    case kModeBox:
    case kModeCircle:
    case kModeLine: return &kShapeTool;
    case kModeMeasure: return &kMeasureTool;
    default: return nullptr;
  }
}

// The point a press (atStart) or a drag step takes: the tool's own snap, or the grid's.
CanvasPoint SnappedPoint(MouseContext& m, CanvasPoint point, bool ctrl, bool atStart) {
  const MouseTool* tool = ToolOf(m.Settings.DrawMode);
  if (tool != nullptr && tool->Snap != nullptr) return tool->Snap(m, point, ctrl, atStart);
  return SnapsNow(m.Settings, ctrl) ? SnapPoint(point, m.Settings) : point;
}

}  // namespace

CanvasPoint CanvasPointOf(const CanvasState& canvas, CanvasPoint client, bool atPress) {
  const CanvasPoint origin = GetViewOrigin(canvas);
  return {origin.x + ClientValue(client.x, atPress), origin.y + ClientValue(client.y, atPress)};
}

Refresh OnCanvasMouseDown(MouseContext& m, CanvasPoint point, bool ctrl) {
  Refresh refresh = kRefreshNone;
  m.Feedback.Status = {"", ""};
  m.Drag.DragStart = m.Drag.DragPoint = point;
  if (const MouseTool* tool = ToolOf(m.Settings.DrawMode); tool != nullptr && tool->Press != nullptr)
    refresh |= tool->Press(m, point, ctrl);
  m.Drag.DragStart = SnappedPoint(m, m.Drag.DragStart, ctrl, true);
  ShowPointerLocation(m.Drag, m.Settings, m.Feedback);
  m.Drag.RubberBand.reset();
  m.Drag.ButtonDown = 1;
  m.Drag.StepRefused = 0;
  // The press has chosen the tool and the selection: what a move or resize may change is kept.
  m.Drag.Start.emplace();
  m.Drag.Start->Dirty = m.Doc.Dirty;
  if (m.Settings.DrawMode == kModeMoving || m.Settings.DrawMode == kModeResizing) {
    for (int32_t i = 1; i <= m.Doc.ItemCount; ++i)
      if (m.Doc.Items[i].Selected != 0) m.Drag.Start->Items.emplace_back(i, m.Doc.Items[i]);
  }
  m.Drag.Clearances.reset();
  return refresh;
}

Refresh OnCanvasMouseMove(MouseContext& m, CanvasPoint point, bool leftHeld, bool ctrl) {
  DragState& drag = m.Drag;
  if (drag.ButtonDown != 1 || !leftHeld) return kRefreshNone;
  const EditorSettings& settings = m.Settings;
  drag.DragPoint = SnappedPoint(m, point, ctrl, false);
  ShowPointerLocation(drag, settings, m.Feedback);
  drag.Dragged = 1;
  const DragStep step{{drag.DragStart.x, drag.DragStart.y, drag.DragPoint.x, drag.DragPoint.y},
                      {drag.DragPoint.x - drag.MoveAnchor.x, drag.DragPoint.y - drag.MoveAnchor.y}};
  const MouseTool* tool = ToolOf(settings.DrawMode);
  const Refresh refresh = tool != nullptr ? tool->Step(m, step) : kRefreshNone;
  drag.RubberBand = step.Band;
  // DrawLayout presents the new picture itself.
  if ((refresh & kRefreshCanvas) == 0) m.Port.Present();
  return refresh;
}

Refresh OnCanvasMouseUp(MouseContext& m) {
  DragState& drag = m.Drag;
  EditorSettings& settings = m.Settings;
  Refresh refresh = kRefreshList;
  if (drag.Dragged == 1) {
    drag.ButtonDown = 0;
    drag.Dragged = 0;
    if (const MouseTool* tool = ToolOf(settings.DrawMode)) refresh |= tool->Release(m);
  }
  if ((refresh & kRefreshCanvas) == 0) m.Port.Present();
  drag.RubberBand.reset();
  drag.Start.reset();
  if (settings.DrawMode == kModeMoving) settings.DrawMode = kModeSelect;
  // Measuring is not drawing: the tool stays until another is chosen.
  if (settings.AutoSelectMode != 0 && settings.DrawMode != kModeMeasure) {
    settings.DrawMode = kModeSelect;
    refresh |= kRefreshMenus;
  }
  return refresh;
}

CanvasReply OnCanvasDoubleClick(MouseContext& m, CanvasPoint point) {
  CanvasReply reply;
  if (m.Settings.DrawMode == kModeSelect) reply.PropertiesItem = HitTestBody(m.Doc, m.Settings, point);
  if (reply.PropertiesItem == 0) m.Feedback.Beep = true;
  return reply;
}

bool CancelDrag(MouseContext& m, Refresh& refresh) {
  DragState& drag = m.Drag;
  if (!drag.Start) return false;
  if (drag.Dragged == 1 && drag.ButtonDown == 1) {
    const int32_t mode = m.Settings.DrawMode;
    if (drag.RubberBand && m.Canvas.Canvas && mode >= kModeSelect && mode <= kModeLine && mode != kModeMoving) {
      // Drawn once more with the pen that drew it, the band is gone.
      const bool select = mode == kModeSelect;
      RubberBandPen pen(*m.Canvas.Canvas, select ? PenStyle::Dashed : PenStyle::Solid,
                        select ? 1 : (mode == kModeLine ? m.Settings.LineWidth : 3), MixMode::NotXor);
      DrawBand(*m.Canvas.Canvas, mode, *drag.RubberBand, m.Settings.FGColor);
      m.Port.Present();
    }
    if (drag.RubberBand && m.Canvas.Canvas && mode == kModeMeasure) {
      DrawMeasurement(*m.Canvas.Canvas, *drag.RubberBand, drag.MeasureMarks, m.Settings.FGColor);
      m.Port.Present();
    }
    // Slots a key command has removed meanwhile are not brought back.
    for (const auto& [slot, item] : drag.Start->Items)
      if (slot <= m.Doc.ItemCount && slot < static_cast<int32_t>(m.Doc.Items.size())) m.Doc.Items[slot] = item;
    if (!drag.Start->Items.empty()) refresh |= kRefreshList | kRefreshCanvas;
    m.Doc.Dirty = drag.Start->Dirty;
  }
  drag.ButtonDown = 0;
  drag.Dragged = 0;
  drag.RubberBand.reset();
  drag.Start.reset();
  return true;
}

CanvasReply CanvasWindowProc(MouseContext& m, const CanvasMouseMessage& message) {
  CanvasReply reply;
  switch (message.Kind) {
    case CanvasMessage::LeftButtonDown:
      reply.Refreshes = OnCanvasMouseDown(m, CanvasPointOf(m.Canvas, message.Client, true), message.CtrlHeld);
      break;
    case CanvasMessage::MouseMove:
      reply.Refreshes = OnCanvasMouseMove(m, CanvasPointOf(m.Canvas, message.Client, false), message.LeftButtonHeld,
                                          message.CtrlHeld);
      break;
    case CanvasMessage::LeftButtonUp: reply.Refreshes = OnCanvasMouseUp(m); break;
    case CanvasMessage::LeftDoubleClick:
      reply = OnCanvasDoubleClick(m, CanvasPointOf(m.Canvas, message.Client, false));
      break;
    case CanvasMessage::Other: break;
  }
  reply.Feedback = m.Feedback;
  return reply;
}

}  // namespace editor
