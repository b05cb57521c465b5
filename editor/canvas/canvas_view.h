#pragma once
// The canvas view: the zoom levels and DrawLayout, the full repaint that almost every command ends
// with. Everything is painted onto the off-screen canvas surface and shown in one step through the
// port's Present, so the user never sees a half-drawn layout. The background, grid images and ruler
// under the items are in canvas_background.h, included here for the view's callers, which rebuild
// the grid images after colour changes too.

#include <array>
#include <cstdint>

#include "editor/canvas/canvas_background.h"
#include "editor/canvas/canvas_state.h"
#include "editor/document/editor_port.h"
#include "editor/document/editor_settings.h"
#include "editor/document/layout_document.h"

namespace editor {

// One of the five zoom levels; in each SF x FPC = PPC.
struct ZoomLevel {
  const char* Label;  // the menu text, "20%" ... "300%"
  int32_t SF;
  int32_t PPC;
  int32_t FPC;
};

inline constexpr std::array<ZoomLevel, 5> kZoomLevels{{
    {"20%", 4, 20, 5},
    {"50%", 10, 20, 2},
    {"100%", 20, 20, 1},
    {"200%", 40, 40, 1},
    {"300%", 60, 60, 1},
}};

// The full repaint: background, grid image, ruler, the live items (DrawObjects), then port.Present().
// On a surface that supports clipping, the pixels are the same but only what changed since the last
// repaint (canvas.LastPaint) is painted again, in bands of rows that stay in the processor's cache.
void DrawLayout(CanvasState& canvas, const LayoutDocument& doc, const EditorSettings& settings, EditorPort& port);

// Takes SF, PPC and FPC from level and rebuilds the grid images; the caller repaints and refreshes
// the menus as the returned set says (canvas and menus).
Refresh SetZoom(CanvasState& canvas, EditorSettings& settings, const ZoomLevel& level);

// The zoom level after the current one by SF (4 -> 10 -> 20 -> 40 -> 60 -> 4); nothing when SF is
// none of the five (a hand-edited settings file).
const ZoomLevel* NextZoomLevel(int32_t sf);

// Moves to the next zoom level as SetZoom does; with an SF that is none of the five, changes nothing
// and returns kRefreshNone.
Refresh CycleZoom(CanvasState& canvas, EditorSettings& settings);

}  // namespace editor
