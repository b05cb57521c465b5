#pragma once
// What lies under the items of every repaint: the background colour, the grid image copied over it
// (two pre-drawn 2400 x 2400 images, marks or lines) and the ruler's labels written at the top and
// left edges. Both repaints of the canvas (everything at once, or only what changed, in bands) paint
// their background with these functions.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/canvas/canvas_state.h"
#include "editor/canvas/surface.h"
#include "editor/document/editor_settings.h"

namespace editor {

// Redraws both grid images for the current PPC, BGColor and GridColor: the lines image with a 1-pixel
// line every PPC pixels, the marks image with a 3 x 3 cross at every grid point. A PPC below 1 (a
// damaged settings file) leaves both images plain background.
void BuildGridImages(CanvasState& canvas, const EditorSettings& settings);

// The grid image a repaint copies under the items (lines or marks), or none when the grid is off.
const Surface* GridImage(const CanvasState& canvas, const EditorSettings& settings);

// The background of a repaint: BGColor, then the grid image (if any) over it. A grid image that
// covers the whole surface is only copied, as clearing under it would be overwritten.
void PaintBackground(Surface& canvas, const Surface* grid, const EditorSettings& settings);

// One ruler label: the text and where it starts on the canvas.
struct RulerLabel {
  int32_t x = 0;
  int32_t y = 0;
  std::string Text;
  bool operator==(const RulerLabel&) const = default;
};

// The ruler's labels in drawing order: the top edge, then the left edge, then "Ft" at (0, 0). With
// metric Units the labels are metres at their true places and the corner reads "m".
std::vector<RulerLabel> RulerLabels(const EditorSettings& settings);

// The ruler's font and colours: "Tahoma" 10 pt in RulerColor over the untouched canvas.
void SetRulerStyle(Surface& canvas, const EditorSettings& settings);
// Writes one ruler label in the current style.
void DrawRulerLabel(Surface& canvas, const RulerLabel& label);

// Paints the ruler (text only, in RulerColor over the untouched canvas) at the top and left edges.
void DrawRuler(Surface& canvas, const EditorSettings& settings);

}  // namespace editor
