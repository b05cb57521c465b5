#pragma once
// LayoutDocument: the editor's item array. Slot 0 is the header slot, slots 1..ItemCount are the live
// items in painting order (the highest on top), and slots above ItemCount are the undo stack, the most
// recently removed item first.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_stamp.h"
#include "editor/document/canvas_point.h"
#include "editor/document/editor_settings.h"
#include "editor/document/layout_item.h"

namespace editor {

struct LayoutDocument {
  std::vector<LayoutItem> Items = std::vector<LayoutItem>(1);  // slots 0..U
  int32_t ItemCount = 0;
  int32_t Dirty = 0;
  std::string FileName;
  std::string SelectedFileName = "layouts/selected.dat";
  // What FileName held on disk when it was opened or last saved (no file for a new layout): a save
  // asks before it overwrites a file another program has changed since.
  common::FileStamp FileNameStamp;
  // How often the document was replaced as a whole (a layout taken from a file, a new layout) and how
  // often it was stored to its file with Dirty cleared: the edit history begins afresh after the one
  // and marks the saved step after the other.
  uint32_t Replacements = 0;
  uint32_t Saves = 0;
};

// U, the highest slot in the array.
inline int32_t UpperBound(const LayoutDocument& doc) { return static_cast<int32_t>(doc.Items.size()) - 1; }

// Sets Selected = 0 on every live item; the undo stack keeps its flags.
void UnselectAll(LayoutDocument& doc);

// Drops the undo stack: the array keeps slots 0..ItemCount.
void DiscardUndoStack(LayoutDocument& doc);

// Clear: only the header slot is left and ItemCount is 0. (The caller empties the picture cache.)
void Clear(LayoutDocument& doc);

struct ItemRect {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const ItemRect&) const = default;
};

// OrderPoints: the rectangle with x1 <= x2 and y1 <= y2.
ItemRect OrderPoints(ItemRect r);

// Adds a box, circle or line drawn with the mouse as the new top item, with the defaults of settings,
// selected, after unselecting the rest and discarding the undo stack; sets Dirty. Boxes and circles are
// normalised; a line keeps its direction. Returns the new item's slot.
int32_t AddDrawnItem(LayoutDocument& doc, const EditorSettings& settings, int32_t shape, ItemRect rect);

// A picture of the image library, sizes in inches.
struct LibraryEntry {
  std::string Category;
  std::string Desc;
  std::string Image;
  double Width = 0;
  double Depth = 0;
  double Height = 0;
};

// Adds a library picture two grid cells right of and below viewOrigin snapped to the grid (snapped
// even when SnapToGrid is off), sized from the entry's inches; imagePos is the picture's cache slot.
// Unselects the rest, discards the undo stack, sets Dirty. Returns the new item's slot.
int32_t AddLibraryItem(LayoutDocument& doc, const EditorSettings& settings, const LibraryEntry& entry,
                       CanvasPoint viewOrigin, int32_t imagePos);

// The same with the picture's top-left corner given.
int32_t AddLibraryItemAt(LayoutDocument& doc, const EditorSettings& settings, const LibraryEntry& entry,
                         CanvasPoint corner, int32_t imagePos);

}  // namespace editor
