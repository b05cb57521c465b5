/*
 * Changes the item array of a LayoutDocument and keeps ItemCount in step with it. Both ways of
 * adding an item, drawn or from the library, go through AppendLiveSlot, which clears the
 * selection, drops the undo stack and appends a blank record. The caller then fills that record
 * from the settings, marks it selected and sets Dirty. The highest live slot is the top item, so a
 * new item covers the older ones.
 */
#include "editor/document/layout_document.h"

#include <algorithm>

#include "common/number_text.h"
#include "common/text_field.h"
#include "editor/document/snap.h"

namespace editor {
namespace {

// Makes slot ItemCount + 1 the new last live item, on a fresh record; the array then ends there.
LayoutItem& AppendLiveSlot(LayoutDocument& doc) {
  UnselectAll(doc);
  // Must come before emplace_back: with removed items still in the array, the fresh record would
  // land above them and not in slot ItemCount + 1.
  DiscardUndoStack(doc);
  doc.Items.emplace_back();
  ++doc.ItemCount;
  // The reference holds only until Items next grows or shrinks, so callers fill the record before
  // adding another.
  return doc.Items.back();
}

}  // namespace

void UnselectAll(LayoutDocument& doc) {
  // Starts at 1 to pass over the header slot, and relies on Items holding at least ItemCount + 1
  // records.
  for (int32_t i = 1; i <= doc.ItemCount; ++i) doc.Items[i].Selected = 0;
}

// The extra one is the header slot: with 5 live and 2 removed items the array shrinks from 8
// records to 6.
void DiscardUndoStack(LayoutDocument& doc) { doc.Items.resize(static_cast<std::size_t>(doc.ItemCount) + 1); }

void Clear(LayoutDocument& doc) {
  // The header slot is replaced by a blank record too. Dirty, the file names and the counters keep
  // their values.
  doc.Items.assign(1, LayoutItem{});
  doc.ItemCount = 0;
}

ItemRect OrderPoints(ItemRect r) {
  // Each axis is ordered by itself, so corners (100, 90) and (10, 20) become (10, 20) and (100,
  // 90).
  return {std::min(r.x1, r.x2), std::min(r.y1, r.y2), std::max(r.x1, r.x2), std::max(r.y1, r.y2)};
}

int32_t AddDrawnItem(LayoutDocument& doc, const EditorSettings& settings, int32_t shape, ItemRect rect) {
  LayoutItem& item = AppendLiveSlot(doc);
  // Ordering a line's ends could turn it onto the other diagonal, so lines keep the points as
  // given.
  if (shape != kShapeLine) rect = OrderPoints(rect);
  item.Shape = shape;
  item.X1 = rect.x1;
  item.Y1 = rect.y1;
  item.X2 = rect.x2;
  item.Y2 = rect.y2;
  item.ZHeight = settings.ZHeight;
  // The scale is copied into the item, so a later change of settings leaves it alone. It has to be
  // above 0, or DecodeLayoutFile refuses the saved layout.
  item.ScaleFactor = settings.SF;
  item.Rounded = settings.Rounded;
  item.ShowBorder = 1;
  item.ShowDesc = 1;
  item.ShowImage = 0;
  item.BGTransparent = settings.BGTransparent;
  item.BGColor = settings.BGColor;
  item.FGColor = settings.FGColor;
  item.FillStyle = 0;
  item.ImagePos = 0;
  common::SetFieldText(item.Desc, shape == kShapeBox ? "Box" : shape == kShapeCircle ? "Circle" : "Line");
  item.DescColor = settings.DescColor;
  item.ZPosition = settings.Z0Height;
  item.Selected = 1;
  doc.Dirty = 1;
  return doc.ItemCount;
}

int32_t AddLibraryItem(LayoutDocument& doc, const EditorSettings& settings, const LibraryEntry& entry,
                       CanvasPoint viewOrigin, int32_t imagePos) {
  const CanvasPoint origin = SnapPoint(viewOrigin, settings);
  // The factor 2.0 makes the sum a double, so adding two cells cannot overflow int32.
  const CanvasPoint corner{common::RoundHalfEven(origin.x + 2.0 * settings.PPC),
                           common::RoundHalfEven(origin.y + 2.0 * settings.PPC)};
  return AddLibraryItemAt(doc, settings, entry, corner, imagePos);
}

int32_t AddLibraryItemAt(LayoutDocument& doc, const EditorSettings& settings, const LibraryEntry& entry,
                         CanvasPoint corner, int32_t imagePos) {
  LayoutItem& item = AppendLiveSlot(doc);
  const double ppc = settings.PPC;
  const double fpc = settings.FPC;
  const double left = corner.x;
  const double top = corner.y;
  item.Shape = kShapeBox;
  item.X1 = corner.x;
  item.Y1 = corner.y;
  // Inches become pixels through feet and cells, in doubles so that nothing is cut off before the
  // rounding. With PPC 20 and FPC 5, 60 inches are 20 * 60 / 5 / 12 = 20 pixels.
  item.X2 = common::RoundHalfEven(left + ppc * entry.Width / fpc / 12.0);
  item.Y2 = common::RoundHalfEven(top + ppc * entry.Depth / fpc / 12.0);
  item.ZHeight = common::RoundHalfEven(entry.Height);
  item.ScaleFactor = settings.SF;
  item.Rounded = settings.Rounded;
  item.ShowBorder = 0;
  item.ShowDesc = 0;
  item.ShowImage = 1;
  item.BGTransparent = settings.BGTransparent;
  item.BGColor = settings.BGColor;
  item.FGColor = settings.FGColor;
  item.FillStyle = 0;
  common::SetFieldText(item.Image, entry.Image);
  item.ImagePos = imagePos;
  common::SetFieldText(item.Desc, entry.Desc);
  item.DescColor = settings.DescColor;
  item.ZPosition = settings.Z0Height;
  item.Selected = 1;
  doc.Dirty = 1;
  return doc.ItemCount;
}

}  // namespace editor
