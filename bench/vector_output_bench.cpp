// The layout as vector graphics beside the screen's raster paint of it, all through the same
// painting code, one run side by side: a 2,000-item room plan (boxes, rounded and turned boxes,
// hatched boxes, circles, lines, descriptions) painted on a new raster canvas surface (nothing kept
// from before: every shape and text goes through QPainter), written as an SVG and a PDF file of its
// true size (QSvgGenerator, QPdfWriter), and printed at 1:20 and 1:50 on A4 pages of a PDF printer (tiled,
// with title blocks and overlap marks). The files' sizes and the print's pages are counters.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/text_field.h"
#include "editor/canvas/canvas_view.h"
#include "editor/canvas/layout_drawing.h"
#include "editor/canvas/scale_print.h"
#include "editor/shell/print_commands.h"
#include "editor/shell/qt/qt_printer_port.h"
#include "editor/shell/qt/qt_surface.h"
#include "editor/shell/qt/qt_vector_file.h"

namespace editor {
namespace {

// Rooms of furniture in rows: count items, 2 to 7 feet on a side, one kind after another, about
// 120 x 120 ft at 2,000 items.
LayoutDocument FurnishedPlan(int32_t count) {
  LayoutDocument doc;
  doc.Items.resize(1);
  constexpr int32_t kPerRow = 45;
  for (int32_t i = 0; i < count; ++i) {
    LayoutItem item;
    const int32_t kind = i % 7;
    item.Shape = kind == 3 ? kShapeCircle : kind == 5 ? kShapeLine : kShapeBox;
    item.X1 = (i % kPerRow) * 53 + 4;
    item.Y1 = (i / kPerRow) * 53 + 4;
    item.X2 = item.X1 + 40 + (i * 7) % 100;
    item.Y2 = item.Y1 + 40 + (i * 13) % 60;
    item.ScaleFactor = 20;
    item.ShowBorder = 1;
    item.FGColor = 0x202020 + (i * 97) % 0x80;
    item.BGColor = 0xE0F0FF - (i * 131) % 0x4000;
    item.Rounded = kind == 1 ? 1 : 0;
    item.Theta = kind == 2 ? 30 : 0;
    item.FillStyle = kind == 4 ? 1 + i % 6 : 0;
    item.ShowDesc = i % 3 == 0 ? 1 : 0;
    item.TextRot = i % 6 == 3 ? 1 : 0;
    item.DescColor = 9109504;
    common::SetFieldText(item.Desc, i % 9 == 0 ? "Bed|Queen" : "Chair");
    doc.Items.push_back(item);
  }
  doc.ItemCount = count;
  doc.FileName = "Plan.dat";
  return doc;
}

EditorSettings PlainSettings() {
  EditorSettings settings;
  settings.ShowGrid = 0;
  settings.ShowRuler = 0;
  return settings;
}

RegionDrawing Whole(const CanvasRect& region) {
  RegionDrawing drawing;
  drawing.Region = region;
  return drawing;
}

// The peer: the whole plan on a new canvas-sized raster surface.
void BM_RasterPaint(benchmark::State& state) {
  const LayoutDocument doc = FurnishedPlan(static_cast<int32_t>(state.range(0)));
  const EditorSettings settings = PlainSettings();
  const ImageCache images;
  for (auto _ : state) {
    state.PauseTiming();
    auto surface = std::make_unique<QtSurface>(kCanvasSize, kCanvasSize);
    surface->Clear(16777215);
    state.ResumeTiming();
    DrawLayoutRegion(*surface, doc, settings, images, Whole({0, 0, kCanvasSize, kCanvasSize}));
    benchmark::DoNotOptimize(surface->Pixels().Pixels.data());
    state.PauseTiming();
    surface.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RasterPaint)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Export as SVG or PDF without the dialog and the file system: the request, the drawing and the bytes.
void TimeExport(benchmark::State& state, VectorFormat format) {
  const LayoutDocument doc = FurnishedPlan(static_cast<int32_t>(state.range(0)));
  const EditorSettings settings = PlainSettings();
  const ImageCache images;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const common::Result<VectorFileRequest> request = DrawingFileRequest(doc, settings, format);
    if (!request) {
      state.SkipWithError(request.Reason().c_str());
      return;
    }
    QtVectorFile file;
    Surface* surface = file.Begin(*request);
    if (surface == nullptr) {
      state.SkipWithError("the vector file could not be begun");
      return;
    }
    DrawLayoutRegion(*surface, doc, settings, images, Whole(request->Mapping.Region));
    const std::optional<std::string> out = file.End();
    bytes = out ? out->size() : 0;
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ExportSvg(benchmark::State& state) { TimeExport(state, VectorFormat::Svg); }
BENCHMARK(BM_ExportSvg)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportPdf(benchmark::State& state) { TimeExport(state, VectorFormat::Pdf); }
BENCHMARK(BM_ExportPdf)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Print at the scale of index state.range(1) (1 1:20, 3 1:50) on A4 landscape with 10 mm margins, to
// a PDF file.
void BM_PrintToScale(benchmark::State& state) {
  const LayoutDocument doc = FurnishedPlan(static_cast<int32_t>(state.range(0)));
  const EditorSettings settings = PlainSettings();
  const ImageCache images;
  QTemporaryDir folder;
  ScalePrintInput input;
  input.Document = &doc;
  input.Settings = &settings;
  input.Images = &images;
  input.Scale = static_cast<int32_t>(state.range(1));
  input.LayoutFileName = doc.FileName;
  input.Date = "2026-12-20";
  double pages = 0;
  for (auto _ : state) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("plan.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QtPrinterPort port(printer);
    const common::Result<ScalePrintPlan> plan =
        PlanScalePrint(input, port.PrintableWidthMm(), port.PrintableHeightMm());
    if (!port.Active() || !plan || !PrintLayoutToScale(port, input).Ok()) {
      state.SkipWithError("the print could not be made");
      return;
    }
    port.Finish();
    pages = static_cast<double>(plan->Tiles.Pages());
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_PrintToScale)->Args({2000, 1})->Args({2000, 3})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace editor

int main(int argc, char** argv) {
  // Printing and fonts need an application; no window is ever shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
