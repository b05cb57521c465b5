#pragma once
// Printing the canvas picture: scaled to 90 % of the page in the limiting direction, centred, framed,
// with a header line naming the layout.

#include <cstdint>
#include <string>

#include "common/pixel_image.h"
#include "common/ui_port.h"

namespace editor {

// Where the canvas picture lands on the printed page, in printer pixels.
struct PrintPlacement {
  double Scale = 0;    // u: canvas pixels per printer pixel in the limiting direction
  int32_t Width = 0;   // v
  int32_t Height = 0;  // g
  int32_t X = 0;       // x0
  int32_t Y = 0;       // y0
  int32_t HeaderX = 0;
  int32_t HeaderY = 0;
  bool operator==(const PrintPlacement&) const = default;
};

// The placement of a canvasWidth x canvasHeight picture on a pageWidth x pageHeight printable area:
// u = max(cw / pw, ch / ph), v = round(0.9 cw / u), g = round(0.9 ch / u), centred; the header at
// (x0, y0 / 2). Sizes that are not positive give an all-zero placement (nothing to print).
PrintPlacement ComputePrintPlacement(int32_t canvasWidth, int32_t canvasHeight, int32_t pageWidth, int32_t pageHeight);

// The layout file's name without its folder and extension: the print job's name.
std::string LayoutTitle(const std::string& layoutFileName);

// "Roomvale: " followed by the layout file's name without its folder and extension.
std::string PrintHeaderText(const std::string& layoutFileName);

// What PrintLayout needs from the canvas: its off-screen picture and the control's outer size.
struct PrintLayoutInput {
  const common::PixelImage* Surface = nullptr;  // the whole off-screen image of the canvas
  int32_t ControlWidth = 0;                     // cw, border and scroll bars included
  int32_t ControlHeight = 0;                    // ch
  std::string LayoutFileName;
  bool Landscape = true;
};

// The page of PrintLayout on a job already begun: the canvas picture stretched to the placement, the
// frame and the header line. Nothing for a missing surface or an empty placement.
void PrintFitPage(common::PrinterPort& printer, const PrintLayoutInput& input);

// PrintLayout: asks the port for a print job named LayoutTitle, its dialog offering no page range; a
// cancelled dialog ends silently. Prints the top-left cw x ch pixels of the
// surface (clipped to it) stretched to the placement, a black 5-pixel frame on the same corners and
// the header line, then ends the job. Returns false when nothing was printed.
bool PrintLayout(common::UiPort& port, const PrintLayoutInput& input);

}  // namespace editor
