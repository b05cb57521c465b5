#include "editor/canvas/mouse_tools.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/number_text.h"
#include "common/text_field.h"

namespace editor {
namespace {

constexpr int32_t kLineHitMargin = 5;

// Canvas pixels to whole inches at the current grid: round(12 x d x FPC / PPC).
int32_t PixelsToInches(double d, const EditorSettings& settings) {
  return common::RoundHalfEven(12.0 * d * settings.FPC / static_cast<double>(settings.PPC));
}

int32_t ToCanvas(int32_t v, const LayoutItem& item, const EditorSettings& settings) {
  return common::RoundHalfEven(static_cast<double>(v) * settings.SF / static_cast<double>(item.ScaleFactor));
}

std::string_view GroupKey(const LayoutItem& item) {
  std::size_t length = 0;
  while (length < item.Group.size() && item.Group[length] != '\0') ++length;
  return {item.Group.data(), length};
}

}  // namespace

std::string FeetAndInchesText(int32_t inches) {
  return common::NumberText(inches / 12) + "'" + common::NumberText(inches % 12) + "\"";
}

SizeTexts GetFeetText(ItemRect rect, const EditorSettings& settings) {
  const int32_t w = PixelsToInches(static_cast<double>(rect.x2) - rect.x1, settings);
  const int32_t h = PixelsToInches(static_cast<double>(rect.y2) - rect.y1, settings);
  return {FeetAndInchesText(w) + " x" + FeetAndInchesText(h),
          common::NumberText(w) + "\" x" + common::NumberText(h) + "\""};
}

SizeTexts GetFeetLength(CanvasPoint a, CanvasPoint b, const EditorSettings& settings) {
  const double dx = PixelsToInches(static_cast<double>(b.x) - a.x, settings);
  const double dy = PixelsToInches(static_cast<double>(b.y) - a.y, settings);
  const int32_t v = common::RoundHalfEven(std::sqrt(dx * dx + dy * dy));
  return {FeetAndInchesText(v), common::NumberText(v) + "\""};
}

std::string PointerLocationText(CanvasPoint point, const EditorSettings& settings) {
  return "Loc: " + FeetAndInchesText(PixelsToInches(point.x, settings)) + " ," +
         FeetAndInchesText(PixelsToInches(point.y, settings));
}

void ShowPointerLocation(const DragState& drag, const EditorSettings& settings, common::UiPort& port) {
  port.SetStatusText(0, PointerLocationText(drag.DragPoint, settings));
}

std::string ItemSummaryText(const LayoutItem& item, const EditorSettings& settings) {
  const SizeTexts texts = GetFeetText({item.X1, item.Y1, item.X2, item.Y2}, settings);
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
  return {r.x1 - kLineHitMargin, r.y1 - kLineHitMargin, r.x2 + kLineHitMargin, r.y2 + kLineHitMargin};
}

bool PointInRect(CanvasPoint q, ItemRect r) { return q.x >= r.x1 && q.x < r.x2 && q.y >= r.y1 && q.y < r.y2; }

int32_t PtInResizeHandle(CanvasPoint q, ItemRect r, int32_t m) {
  const ItemRect squares[4] = {
      {r.x1 - m, r.y1 - m, r.x1, r.y1},
      {r.x2, r.y1 - m, r.x2 + m, r.y1},
      {r.x2, r.y2, r.x2 + m, r.y2 + m},
      {r.x1 - m, r.y2, r.x1, r.y2 + m},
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

Refresh ManageSelection(LayoutDocument& doc, EditorSettings& settings, DragState& drag, common::UiPort& port,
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
  port.SetStatusText(1, ItemSummaryText(item, settings));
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

void ResizeItem(LayoutItem& item, int32_t handle, int32_t dx, int32_t dy) {
  switch (handle) {
    case 1: item.X1 += dx; item.Y1 += dy; break;
    case 2: item.X2 += dx; item.Y1 += dy; break;
    case 3: item.X2 += dx; item.Y2 += dy; break;
    case 4: item.X1 += dx; item.Y2 += dy; break;
    default: break;
  }
}

int32_t CanvasToItemUnits(int32_t d, int32_t scaleFactor, const EditorSettings& settings) {
  return common::RoundHalfEven(static_cast<double>(scaleFactor) * d / static_cast<double>(settings.SF));
}

}  // namespace editor
