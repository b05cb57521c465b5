/*
 * Prints the layout, previews it and exports it as a PDF or SVG drawing. Where FixedPrintScale
 * gives null, the canvas's pixels are fitted to a page; otherwise the document itself is drawn at
 * the scale. Print and preview share the helpers that fill the input for both ways. Export takes
 * no notice of the print scale: DrawingFileRequest settles size and mapping first, then the layout
 * is drawn on a surface lent by the port and the finished bytes are written.
 */
#include "editor/shell/print_commands.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "common/atomic_file.h"
#include "common/ui_text.h"
#include "editor/canvas/layout_drawing.h"
#include "editor/canvas/print_layout.h"
#include "editor/canvas/print_scale.h"
#include "editor/canvas/scale_print.h"
#include "editor/document/document_files.h"

namespace editor {
namespace {

// Dereferences the canvas, so callers first check that there is one. The input points at the
// canvas's own pixels and must be used while they last.
PrintLayoutInput FitInput(const ShellState& state, const ShellPort& port) {
  const CanvasExtent control = port.CanvasControlSize();
  PrintLayoutInput input;
  input.Surface = &state.Canvas.Canvas->Pixels();
  input.ControlWidth = control.Width;
  input.ControlHeight = control.Height;
  input.LayoutFileName = state.Document.FileName;
  input.Landscape = state.Settings.Landscape != 0;
  return input;
}

// The scale is a parameter, not read from the settings, because the preview also draws scales that
// have not been chosen. The input keeps pointers into state.
ScalePrintInput ScaleInput(const ShellState& state, int32_t scale) {
  ScalePrintInput input;
  input.Document = &state.Document;
  input.Settings = &state.Settings;
  input.Images = &state.Canvas.Images;
  input.Scale = scale;
  input.LayoutFileName = state.Document.FileName;
  input.Date = TodaysDate();
  return input;
}

// The job of a print at scale: named after the layout, with the page range offered (a tiled print
// has many pages).
common::PrintRequest ScalePrintRequest(const ShellState& state) {
  common::PrintRequest request;
  request.DocumentName = LayoutTitle(state.Document.FileName);
  request.Landscape = state.Settings.Landscape != 0;
  request.OfferPageRange = true;
  return request;
}

std::string Number(double v, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

}  // namespace

std::string TodaysDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  // The two platform calls take their arguments in opposite order; both fill the local struct
  // instead of the buffer that std::localtime shares.
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

Refresh PrintCommand(ShellState& state, ShellPort& port) {
  if (!state.Canvas.Canvas) return kRefreshNone;
  if (FixedPrintScale(state.Settings.PrintScale) == nullptr) {
    PrintLayout(port, FitInput(state, port));
    return kRefreshNone;
  }
  PagePrinter* printer = port.BeginPagePrint(ScalePrintRequest(state));
  if (printer == nullptr) return kRefreshNone;
  const common::Status printed = PrintLayoutToScale(*printer, ScaleInput(state, state.Settings.PrintScale));
  if (!printed) {
    // The job is dropped before the message is shown, and the return skips EndPrint, so a job that
    // was begun is closed just once.
    port.AbortPrint();
    port.ShowMessage(common::UiText::tr("Print"), printed.Reason(), common::MessageButtons::Ok,
                     common::MessageIcon::Warning);
    return kRefreshNone;
  }
  port.EndPrint();
  return kRefreshNone;
}

Refresh PreviewPrint(ShellState& state, ShellPort& port) {
  if (!state.Canvas.Canvas) return kRefreshNone;
  // The painter refers to this call's state and port, so it must not be kept after this function
  // returns. A refusal is drawn on the page here, where PrintCommand shows a message.
  const ShellPort::PreviewPainter paint = [&state, &port](PagePrinter& printer, int32_t scale) {
    if (FixedPrintScale(scale) == nullptr) {
      PrintFitPage(printer, FitInput(state, port));
      return;
    }
    const common::Status printed = PrintLayoutToScale(printer, ScaleInput(state, scale));
    if (!printed) PrintRefusal(printer, printed.Reason());
  };
  const std::optional<int32_t> chosen =
      port.ShowPrintPreview(ScalePrintRequest(state), state.Settings.PrintScale, paint);
  // Closing the preview without a choice, or with the scale already set, leaves settings and menus
  // alone.
  if (!chosen || *chosen == state.Settings.PrintScale) return kRefreshNone;
  return ChoosePrintScale(state, *chosen);
}

Refresh ChoosePrintScale(ShellState& state, int32_t scale) {
  // The scale is an index into PrintScales(); one outside it changes nothing.
  if (scale < 0 || scale >= static_cast<int32_t>(PrintScales().size())) return kRefreshNone;
  state.Settings.PrintScale = scale;
  return kRefreshMenus;
}

common::Result<VectorFileRequest> DrawingFileRequest(const LayoutDocument& doc, const EditorSettings& settings,
                                                     VectorFormat format) {
  // The extent in feet serves the size limit, the one in canvas units the mapping. SF must be
  // above 0 because it divides below.
  const std::optional<CanvasRect> feet = LayoutExtentFeet(doc);
  const std::optional<CanvasRect> extent = LayoutExtent(doc, settings);
  if (!feet || !extent || settings.SF <= 0) return common::Fail("The layout has no items to export.");
  // A layout exactly at the limit passes. The negated <= also refuses a NaN width, which a plain >
  // would let through.
  if (!(std::max(feet->Width(), feet->Height()) <= kLargestDrawingFeet)) {
    return common::Fail("The layout is " + Number(feet->Width(), 0) + " x " + Number(feet->Height(), 0) +
                        " ft, larger than a drawing file may be (" + Number(kLargestDrawingFeet, 0) + " ft).");
  }
  VectorFileRequest request;
  request.Format = format;
  // SF is canvas units per foot: at 24 a unit is 304.8 / 24 = 12.7 mm, so an extent 480 units wide
  // becomes 6096 mm, or 20 ft.
  const double mmPerUnit = kMmPerFoot / settings.SF;
  request.Mapping = CanvasStyleMapping(*extent, mmPerUnit);
  request.WidthMm = extent->Width() * mmPerUnit;
  request.HeightMm = extent->Height() * mmPerUnit;
  request.Title = LayoutTitle(doc.FileName);
  request.Description = "Roomvale layout " + request.Title + " at true size: " +
                        (format == VectorFormat::Svg ? "a unit of the view box is " : "a canvas unit is ") +
                        Number(mmPerUnit, 2) + " mm (" + std::to_string(settings.SF) + " a foot)";
  return request;
}

Refresh ExportDrawing(ShellState& state, ShellPort& port, VectorFormat format) {
  const bool pdf = format == VectorFormat::Pdf;
  const std::string caption = pdf ? common::UiText::tr("Export as PDF") : common::UiText::tr("Export as SVG");
  auto refuse = [&](const std::string& reason) {
    port.ShowMessage(caption, reason, common::MessageButtons::Ok, common::MessageIcon::Warning);
    return kRefreshNone;
  };
  // Checked before the dialog opens, so nobody picks a name for a drawing that would be refused.
  common::Result<VectorFileRequest> request = DrawingFileRequest(state.Document, state.Settings, format);
  if (!request) return refuse(request.Reason());

  common::FileDialogRequest dialog;
  dialog.Title = caption;
  const std::filesystem::path layout(state.Document.FileName);
  // A layout name without a folder part starts the dialog in the program's layouts folder.
  dialog.Folder =
      layout.has_parent_path() ? layout.parent_path().string() : (state.ProgramFolder / kLayoutsFolder).string();
  dialog.FileName = LayoutTitle(state.Document.FileName) + (pdf ? ".pdf" : ".svg");
  dialog.Filter = pdf ? common::UiText::tr("PDF files (*.pdf)") : common::UiText::tr("SVG files (*.svg)");
  dialog.DefaultSuffix = pdf ? "pdf" : "svg";
  const std::optional<std::string> path = port.SaveFileDialog(dialog);
  if (!path || path->empty()) return kRefreshNone;

  Surface* surface = port.BeginVectorFile(*request);
  if (surface == nullptr)
    return refuse(common::FillIn(port.Translated(common::UiText::tr("%1: the %2 drawing could not be made.")),
                                 {*path, pdf ? "PDF" : "SVG"}));
  RegionDrawing drawing;
  // The same region went into the request's mapping, so the drawing matches the page size given
  // there.
  drawing.Region = request->Mapping.Region;
  drawing.Grid = state.Settings.ShowGrid != 0;
  drawing.Ruler = state.Settings.ShowRuler != 0;
  DrawLayoutRegion(*surface, state.Document, state.Settings, state.Canvas.Images, drawing);
  // The chosen path is written only once the bytes are complete, so a drawing that fails here has
  // not replaced an existing file.
  const std::optional<std::string> bytes = port.EndVectorFile();
  if (!bytes)
    return refuse(common::FillIn(port.Translated(common::UiText::tr("%1: the %2 drawing could not be made.")),
                                 {*path, pdf ? "PDF" : "SVG"}));
  if (std::string error; !common::WriteFileAtomically(*path, *bytes, error)) return refuse(error);
  port.SetStatusText(1, common::FillIn(port.Translated(common::UiText::tr("Layout exported as: %1")), {*path}));
  return kRefreshNone;
}

}  // namespace editor
