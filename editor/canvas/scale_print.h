#pragma once
// Printing the layout to scale: the live items drawn as vectors at a fixed scale (1:50, 1/4" = 1'
// ...), so that a ruler on the paper measures the room, over as many pages as the drawing needs, each
// with a title block (layout name, date, scale, total area, page number) and a scale bar; pages of a
// tiled print overlap and carry marks where their neighbours begin.

#include <cstdint>
#include <string>
#include <vector>

#include "common/result.h"
#include "editor/canvas/image_cache.h"
#include "editor/canvas/layout_drawing.h"
#include "editor/canvas/print_scale.h"
#include "editor/canvas/vector_output.h"
#include "editor/document/editor_settings.h"
#include "editor/document/layout_document.h"

namespace editor {

// Prints are painted at this many canvas units per foot, whatever the view's zoom: fine enough that
// the canvas's whole-unit text placements are exact on paper.
inline constexpr int32_t kPrintCanvasScale = 240;
// Around the items, so that their outlines are not cut at the drawing's edges.
inline constexpr double kDrawingMarginMm = 5;
// A print that would take more pages is refused.
inline constexpr int64_t kMostPrintPages = 200;

struct ScalePrintInput {
  const LayoutDocument* Document = nullptr;
  const EditorSettings* Settings = nullptr;
  const ImageCache* Images = nullptr;
  int32_t Scale = 0;           // a fixed scale's index in PrintScales()
  std::string LayoutFileName;  // named in the title block without folder and extension
  std::string Date;            // as the title block shows it
};

// Where everything goes: the drawing (the items' extent and a margin) in canvas units at
// kPrintCanvasScale and in millimetres on paper, the page's areas, the tiles, and the drawing's offset
// in the drawing area (centred when it takes one page, at the top-left corner otherwise).
struct ScalePrintPlan {
  bool HasItems = false;
  CanvasRect Region;
  double MmPerUnit = 0;
  double DrawingWidth = 0;
  double DrawingHeight = 0;
  PageAreas Areas;
  TilePlan Tiles;
  double OffsetX = 0;
  double OffsetY = 0;
};

// The plan for a printable area of printableWidth x printableHeight mm; fails when the scale is not a
// fixed one, the page is too small for a drawing area or the print would take more than
// kMostPrintPages pages.
common::Result<ScalePrintPlan> PlanScalePrint(const ScalePrintInput& input, double printableWidth,
                                              double printableHeight);

// The title block's lines, left column top to bottom: "Roomvale: <layout>", "Scale 1:50   Date
// <date>", "Total area 120 sq ft   Size 12' 0" x 10' 0"" (or "No items"), the area and size in the
// settings' Units ("Total area 11.15 m²   Size 3.66 m x 3.05 m").
std::vector<std::string> TitleBlockLines(const ScalePrintInput& input);
// "Page 2 of 6 (row 1, column 2)", or "Page 1 of 1" for a print of one page.
std::string PageNumberText(const TilePlan& tiles, int64_t column, int64_t row);

// Prints the pages of the plan for the printer's page size on printer (only those in its page
// range), starting on its current page. Fails, printing nothing, as PlanScalePrint does.
common::Status PrintLayoutToScale(PagePrinter& printer, const ScalePrintInput& input);

// Writes reason at the top of the current page: what a preview shows of a print that cannot be made.
void PrintRefusal(PagePrinter& printer, const std::string& reason);

}  // namespace editor
