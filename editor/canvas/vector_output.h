#pragma once
// Drawing surfaces that make vector graphics: a printer's pages, PDF and SVG files. The canvas code
// paints on them through the same Surface interface as on the screen; only where the canvas units
// land differs, which a mapping says. The shell implements these ports on its toolkit.

#include <cstdint>
#include <string>

#include "common/ui_port.h"
#include "editor/canvas/layout_drawing.h"
#include "editor/canvas/surface.h"

namespace editor {

// Where canvas units land on a page or in a file, in millimetres. The Region's top-left corner lands
// at (OffsetX, OffsetY) from the page's printable area (a file: its top-left corner); drawing is
// clipped to the Region. A vector surface draws shapes exactly where their coordinates say: it
// neither rounds them to pixels nor widens boxes by the canvas's end-points rule.
struct VectorMapping {
  CanvasRect Region;
  double OffsetX = 0;
  double OffsetY = 0;
  double MmPerUnit = 1;    // length of one canvas unit
  double PenMm = 1;        // width of a pen one pixel wide (a hatch line's width)
  double TextPixelMm = 1;  // one pixel of the canvas font (13 pixels high), of hatch spacing and marks
  bool operator==(const VectorMapping&) const = default;
};

// The look of the canvas: pens, texts and hatches as wide, in canvas units, as on the screen.
VectorMapping CanvasStyleMapping(const CanvasRect& region, double mmPerUnit);

// The look of a printed plan: 0.1 mm for every pixel of a pen, the font at the screen's size
// (96 pixels an inch).
inline constexpr double kPaperPenMm = 0.1;
inline constexpr double kPaperTextPixelMm = 25.4 / 96;
VectorMapping PaperStyleMapping(const CanvasRect& region, double offsetX, double offsetY, double mmPerUnit);

// A print job whose pages can be drawn on with vector surfaces; as a PrinterPort it also prints the
// canvas picture fitted to the page.
class PagePrinter : public common::PrinterPort {
 public:
  // The printable area of a page, millimetres.
  virtual double PrintableWidthMm() const = 0;
  virtual double PrintableHeightMm() const = 0;
  // A surface that draws on the current page as mapping says; valid until the next call, NewPage or
  // the end of the job.
  virtual Surface& PageSurface(const VectorMapping& mapping) = 0;
  // Whether page number (from 1) is to be printed: the print dialog's page range.
  virtual bool PrintsPage(int64_t /*page*/) const { return true; }
};

enum class VectorFormat { Pdf, Svg };

// A vector file of one page as large as the mapping's region, made in memory.
struct VectorFileRequest {
  VectorFormat Format = VectorFormat::Svg;
  VectorMapping Mapping;  // its offsets are 0
  double WidthMm = 0;     // the region's size times MmPerUnit
  double HeightMm = 0;
  std::string Title;        // the document's title
  std::string Description;  // a line saying what a unit is
};

}  // namespace editor
