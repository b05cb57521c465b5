/*
 * Builds the two ways of laying canvas units on a page: the canvas style ties pens and texts to
 * the drawing's scale, while the paper style keeps them at fixed millimetres at every scale.
 */
#include "editor/canvas/vector_output.h"

namespace editor {

VectorMapping CanvasStyleMapping(const CanvasRect& region, double mmPerUnit) {
  VectorMapping mapping;
  mapping.Region = region;
  mapping.MmPerUnit = mmPerUnit;
  mapping.PenMm = mmPerUnit;
  mapping.TextPixelMm = mmPerUnit;
  return mapping;
}

VectorMapping PaperStyleMapping(const CanvasRect& region, double offsetX, double offsetY, double mmPerUnit) {
  VectorMapping mapping;
  mapping.Region = region;
  mapping.OffsetX = offsetX;
  mapping.OffsetY = offsetY;
  mapping.MmPerUnit = mmPerUnit;
  mapping.PenMm = kPaperPenMm;
  mapping.TextPixelMm = kPaperTextPixelMm;
  return mapping;
}

}  // namespace editor
