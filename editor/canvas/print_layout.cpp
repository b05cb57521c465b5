/*
 * Places the canvas picture on one printed page and sends it to the printer. PrintLayout asks the
 * port for a job, lets PrintFitPage draw on it and then ends it; PrintFitPage also works on a job
 * begun elsewhere and leaves ending it to the caller. Picture, frame and header all take their
 * positions from one ComputePrintPlacement result, which keeps them aligned.
 */
#include "editor/canvas/print_layout.h"

#include <algorithm>
#include <filesystem>

#include "common/number_text.h"

namespace editor {

PrintPlacement ComputePrintPlacement(int32_t canvasWidth, int32_t canvasHeight, int32_t pageWidth, int32_t pageHeight) {
  if (canvasWidth <= 0 || canvasHeight <= 0 || pageWidth <= 0 || pageHeight <= 0) return {};
  const double cw = canvasWidth, ch = canvasHeight, pw = pageWidth, ph = pageHeight;
  // The 90 % is a single-precision constant; it decides the rounding of sizes like 0.9 x 4800.
  const double ninety = static_cast<double>(0.9f);
  PrintPlacement placement;
  // The larger ratio fits the picture in both directions: 800 x 400 on 4800 x 6600 gives max(1/6,
  // 0.06) = 1/6, hence 4320 x 2160 at (240, 2220).
  placement.Scale = std::max(cw / pw, ch / ph);
  placement.Width = common::RoundHalfEven(ninety * cw / placement.Scale);
  placement.Height = common::RoundHalfEven(ninety * ch / placement.Scale);
  placement.X = common::RoundHalfEven((pw - placement.Width) / 2.0);
  placement.Y = common::RoundHalfEven((ph - placement.Height) / 2.0);
  placement.HeaderX = placement.X;
  placement.HeaderY = common::RoundHalfEven(placement.Y / 2.0);
  return placement;
}

std::string LayoutTitle(const std::string& layoutFileName) {
  // Both separators count: a name saved on another system may carry either.
  std::string name = layoutFileName;
  const auto slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  // The folder is already cut, so a dot in its name cannot match. A leading dot is kept: ".dat"
  // stays whole.
  const auto dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

std::string PrintHeaderText(const std::string& layoutFileName) { return "Roomvale: " + LayoutTitle(layoutFileName); }

namespace {

// The top-left width x height pixels of surface, clipped to it.
common::PixelImage TopLeftPart(const common::PixelImage& surface, int32_t width, int32_t height) {
  width = std::clamp(width, 0, surface.Width);
  height = std::clamp(height, 0, surface.Height);
  common::PixelImage part(width, height);
  for (int32_t y = 0; y < height; ++y) {
    // Copied row by row because the two images differ in row length; casting before the
    // multiplication keeps large offsets from overflowing 32 bits.
    std::copy_n(surface.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * surface.Width, width,
                part.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
  }
  return part;
}

}  // namespace

bool PrintLayout(common::UiPort& port, const PrintLayoutInput& input) {
  if (input.Surface == nullptr) return false;
  common::PrintRequest request;
  request.DocumentName = LayoutTitle(input.LayoutFileName);
  request.Landscape = input.Landscape;
  request.OfferPageRange = false;  // one page
  common::PrinterPort* printer = port.BeginPrint(request);
  // EndPrint is called only for a job that began.
  if (printer == nullptr) return false;
  PrintFitPage(*printer, input);
  port.EndPrint();
  return true;
}

void PrintFitPage(common::PrinterPort& printer, const PrintLayoutInput& input) {
  if (input.Surface == nullptr) return;
  const PrintPlacement at =
      ComputePrintPlacement(input.ControlWidth, input.ControlHeight, printer.PageWidth(), printer.PageHeight());
  // Also skips a picture so thin that one side rounds to 0.
  if (at.Width > 0 && at.Height > 0) {
    printer.Image(at.X, at.Y, at.Width, at.Height,
                  TopLeftPart(*input.Surface, input.ControlWidth, input.ControlHeight));
    printer.Frame(at.X, at.Y, at.Width, at.Height, 5, 0);
    printer.Text(at.HeaderX, at.HeaderY, PrintHeaderText(input.LayoutFileName));
  }
}

}  // namespace editor
