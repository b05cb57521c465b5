/*
 * Repaints the layout and switches zoom levels. DrawLayout chooses between the banded repaint and
 * a plain one painted from back to front, and both end in Present. The zoom functions only change
 * the settings and grid images; the refresh set they return tells the caller to repaint.
 */
#include "editor/canvas/canvas_view.h"

#include "editor/canvas/banded_repaint.h"
#include "editor/canvas/canvas_background.h"
#include "editor/canvas/item_painting.h"

namespace editor {

void DrawLayout(CanvasState& canvas, const LayoutDocument& doc, const EditorSettings& settings, EditorPort& port) {
  if (canvas.Canvas && canvas.Canvas->SupportsClip()) {
    RepaintInBands(canvas, doc, settings);
  } else if (canvas.Canvas) {
    // This path paints everything and records nothing, so any earlier record is dropped and cannot
    // be taken for what the surface now shows.
    canvas.LastPaint = {};
    Surface& surface = *canvas.Canvas;
    PaintBackground(surface, GridImage(canvas, settings), settings);
    if (settings.ShowRuler != 0) DrawRuler(surface, settings);
    DrawObjects(surface, doc, settings, canvas.Images);
  }
  port.Present();
}

Refresh SetZoom(CanvasState& canvas, EditorSettings& settings, const ZoomLevel& level) {
  settings.SF = level.SF;
  settings.PPC = level.PPC;
  settings.FPC = level.FPC;
  BuildGridImages(canvas, settings);
  return kRefreshCanvas | kRefreshMenus;
}

const ZoomLevel* NextZoomLevel(int32_t sf) {
  for (std::size_t i = 0; i < kZoomLevels.size(); ++i) {
    // The modulo leads from the last level back to the first: (4 + 1) % 5 = 0.
    if (kZoomLevels[i].SF == sf) return &kZoomLevels[(i + 1) % kZoomLevels.size()];
  }
  return nullptr;
}

Refresh CycleZoom(CanvasState& canvas, EditorSettings& settings) {
  const ZoomLevel* next = NextZoomLevel(settings.SF);
  if (next == nullptr) return kRefreshNone;
  return SetZoom(canvas, settings, *next);
}

}  // namespace editor
