#pragma once
// Test helpers that build layouts: an item at a stored rectangle, and a document it is added to.

#include <cstddef>
#include <cstdint>

#include "common/text_field.h"
#include "editor/document/layout_document.h"

namespace editor::testing {

// A live item of the given shape and stored rectangle, drawn at ScaleFactor 20.
inline LayoutItem MakeItem(int32_t shape, ItemRect r, const char* desc = "Box", const char* group = "") {
  LayoutItem item;
  item.Shape = shape;
  item.X1 = r.x1;
  item.Y1 = r.y1;
  item.X2 = r.x2;
  item.Y2 = r.y2;
  item.ScaleFactor = 20;
  common::SetFieldText(item.Desc, desc);
  common::SetFieldText(item.Group, group);
  return item;
}

// Adds item as the new top item; slots past ItemCount (the undo stack) are dropped first.
inline void AddItem(LayoutDocument& doc, const LayoutItem& item) {
  doc.Items.resize(static_cast<std::size_t>(doc.ItemCount) + 1);
  doc.Items.push_back(item);
  ++doc.ItemCount;
}

}  // namespace editor::testing
