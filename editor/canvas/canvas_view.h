#pragma once
// The canvas view: the grid images, the ruler, the zoom levels and DrawLayout, the full repaint that
// almost every command ends with. Everything is painted onto the off-screen canvas surface and shown
// in one step through the port's Present, so the user never sees a half-drawn layout.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

// Redraws both grid images for the current PPC, BGColor and GridColor: the lines image with a 1-pixel
// line every PPC pixels, the marks image with a 3 x 3 cross at every grid point. A PPC below 1 (a
// damaged settings file) leaves both images plain background.
void BuildGridImages(CanvasState& canvas, const EditorSettings& settings);

// One ruler label: the text and where it starts on the canvas.
struct RulerLabel {
  int32_t x = 0;
  int32_t y = 0;
  std::string Text;
  bool operator==(const RulerLabel&) const = default;
};

// The ruler's labels in drawing order: the top edge, then the left edge, then "Ft" at (0, 0).
std::vector<RulerLabel> RulerLabels(const EditorSettings& settings);

// The ruler's font and colours: "Tahoma" 10 pt in RulerColor over the untouched canvas.
void SetRulerStyle(Surface& canvas, const EditorSettings& settings);
// Writes one ruler label in the current style.
void DrawRulerLabel(Surface& canvas, const RulerLabel& label);

// Paints the ruler (text only, in RulerColor over the untouched canvas) at the top and left edges.
void DrawRuler(Surface& canvas, const EditorSettings& settings);

// The grid image DrawLayout copies under the items (lines or marks), or none when the grid is off.
const Surface* GridImage(const CanvasState& canvas, const EditorSettings& settings);

// The background of a repaint: BGColor, then the grid image (if any) over it. A grid image that
// covers the whole surface is only copied, as clearing under it would be overwritten.
void PaintBackground(Surface& canvas, const Surface* grid, const EditorSettings& settings);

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
