#pragma once
// The repaint of a canvas surface that supports clipping. It paints the same pixels as the plain
// repaint (background, grid image, ruler, items in order), but
// - only where something changed since the last repaint: the rectangles where changed items drew
//   before and draw now, and where anything else drew on the canvas meanwhile (rubber bands);
//   everything that reaches into them is painted again, in order, clipped to them;
// - in bands of rows, each painted completely before the next, so that the pixels an item fills
//   are still in the processor's cache from the grid copied under them (a repaint of everything
//   is one pass, as the plain repaint).
// Each item is painted from the drawing state it would start from in a plain repaint, so an item
// painted in several bands, or alone, gives exactly the pixels it gives there; the state is left as
// the plain repaint leaves it.

#include <span>
#include <vector>

#include "editor/canvas/canvas_state.h"
#include "editor/canvas/span_painting.h"
#include "editor/document/editor_settings.h"
#include "editor/document/layout_document.h"

namespace editor {

// Rows of one band: 2,400 pixels of 4 bytes in 128 rows fill 1.2 MiB, within the processor's
// last-level cache.
inline constexpr int32_t kRepaintBandRows = 128;

// The part of area that the rectangles cover, as rectangles that do not overlap (rows of equal
// runs of columns are joined), top to bottom.
std::vector<PixelRect> DisjointRects(std::span<const PixelRect> rects, const PixelRect& area);

// Repaints canvas.Canvas (which must support clipping) as described above and records what it
// painted in canvas.LastPaint; does not present the canvas.
void RepaintInBands(CanvasState& canvas, const LayoutDocument& doc, const EditorSettings& settings);

}  // namespace editor
