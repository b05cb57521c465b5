#pragma once
// Item painting: turns the live items of the document into pixels on the canvas surface (bodies,
// fills and hatches, selection handles, pictures and descriptions), plus the geometry it needs.

#include <array>
#include <cstdint>

#include "editor/canvas/image_cache.h"
#include "editor/canvas/surface.h"
#include "editor/document/canvas_point.h"
#include "editor/document/editor_settings.h"
#include "editor/document/layout_document.h"

namespace editor {

// An item's rectangle on the canvas: each coordinate v mapped to v x SF / ScaleFactor, unrounded. For
// a line (L, T) is the start point and (R, B) the end point.
struct ItemCanvasRect {
  double L = 0, T = 0, R = 0, B = 0;
};
ItemCanvasRect ItemOnCanvas(const LayoutItem& item, const EditorSettings& settings);

// True when the item can be mapped to the canvas at all (a positive ScaleFactor); other items are
// skipped by the painting.
bool HasCanvasMapping(const LayoutItem& item);

// Turns (x, y) about the origin by angle whole degrees (clockwise on screen, y pointing down), with
// 3.14159 for pi in single precision, and rounds the result half to even.
CanvasPoint RotatePoint(int32_t angle, int32_t x, int32_t y);

struct CornerPoint {
  float x = 0;
  float y = 0;
  bool operator==(const CornerPoint&) const = default;
};

// The four corners of the item's rectangle, (X1, Y1), (X2, Y1), (X2, Y2), (X1, Y2) in that order,
// turned by Theta about the rounded centre, in canvas coordinates.
std::array<CornerPoint, 4> RotatedCorners(const LayoutItem& item, const EditorSettings& settings);

// Where a description starts and in which font, for an item on the canvas and its text size
// (measured in the normal font, whole description, every "|" included).
struct TextPlacement {
  SurfaceFont Font = SurfaceFont::Normal;
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const TextPlacement&) const = default;
};
TextPlacement PlaceDescription(int32_t textRot, int32_t textPos, const ItemCanvasRect& rect, TextExtent extent);

// Paints items 1 to ItemCount in order with a solid 3-pixel pen in copy mix; leaves the surface's
// state as the last item set it. Items of another Shape than box, circle or line are skipped.
void DrawObjects(Surface& canvas, const LayoutDocument& doc, const EditorSettings& settings, const ImageCache& images);

// The pen every item is painted with: solid, 3 pixels wide, copy mix.
void SetItemPen(Surface& canvas);

// The number of the last item DrawObjects paints: ItemCount, or fewer when the array is shorter.
int32_t LastPaintedItem(const LayoutDocument& doc);

// Paints one item as DrawObjects does (body, handles, picture, description), with the surface's pen.
void DrawItem(Surface& canvas, const LayoutItem& item, const EditorSettings& settings, const ImageCache& images);

// The red squares of side MSize just outside the corners (a line: at its two end points).
void DrawSelectionHandles(Surface& canvas, const LayoutItem& item, const EditorSettings& settings);

// The item's picture stretched into its unturned rectangle; nothing for a slot without a picture.
void DrawItemImage(Surface& canvas, const LayoutItem& item, const EditorSettings& settings, const ImageCache& images);

// The item's description in DescColor, placed by TextRot and TextPos; "|" starts a new line.
void DrawItemText(Surface& canvas, const LayoutItem& item, const EditorSettings& settings);

}  // namespace editor
