#pragma once
// What the last repaint of the canvas painted: the items as they were, the drawing state each one
// started from and the rectangle each one drew in, with everything else the pixels depended on. The
// next repaint compares the layout with it and paints again only where something changed.

#include <cstdint>
#include <vector>

#include "editor/canvas/picture.h"
#include "editor/canvas/span_painting.h"
#include "editor/canvas/surface.h"
#include "editor/document/editor_settings.h"
#include "editor/document/layout_item.h"

namespace editor {

struct PaintRecord {
  bool Valid = false;                    // false: the next repaint paints everything
  const Surface* Canvas = nullptr;       // the surface painted on
  const Surface* Grid = nullptr;         // the grid image copied under the items, if any
  EditorSettings Settings;               // as they were
  bool EndPointsIncluded = true;         // the one part of the drawing state a repaint does not set
  uint64_t PicturesEmptied = 0;          // ImageCache::Emptied
  std::vector<const Picture*> Pictures;  // the picture of each cache slot
  // Items 1 to the last painted, at index item number - 1.
  std::vector<LayoutItem> Items;
  std::vector<SurfaceState> ItemStates;  // the drawing state each item started from
  std::vector<PixelRect> ItemBounds;     // where each item drew (or more)
  // The drawing state the repaint started from, the one the first item started from and the one
  // after the last, and the state each ruler label started from and where it drew (none after a
  // repaint of everything): a repaint that starts as the last one did takes them from here instead
  // of finding them again for the labels and the unchanged items.
  SurfaceState Start;
  SurfaceState ItemsStart;
  SurfaceState End;
  std::vector<SurfaceState> LabelStates;
  std::vector<PixelRect> LabelBounds;
};

}  // namespace editor
