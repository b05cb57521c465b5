// DrawLayout on the real Qt surface at "100%": an empty layout, 1,000, 2,000 and 5,000 mixed items, and one
// full copy of a 2400 x 2400 32-bit image, the floor a repaint cannot beat. BM_DrawLayout paints a
// layout painted before (its shapes are in the span cache) everything again, as after a change of
// zoom or colours; BM_DrawLayoutUnchanged is the repaint that finds nothing changed (what commands
// that change no item cost); BM_DrawLayoutFirstPaint is the first paint on new surfaces, where
// QPainter rasterises every shape and writes every text, and BM_DrawLayoutSecondPaint the paint after
// it, which keeps them (a shape as spans, a text as glyph coverage: both are kept when drawn a second
// time).

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdint>
#include <cstring>
#include <memory>

#include "common/text_field.h"
#include "editor/canvas/canvas_view.h"
#include "editor/shell/qt/qt_surface.h"

namespace editor {
namespace {

EditorSettings HundredPercent() {
  EditorSettings settings;
  settings.SF = 20;
  settings.PPC = 20;
  settings.FPC = 1;
  return settings;
}

struct Canvas {
  CanvasState State;
  EditorSettings Settings = HundredPercent();
  Canvas() {
    State.Canvas = std::make_unique<QtSurface>(kCanvasSize, kCanvasSize);
    State.MarksImage = std::make_unique<QtSurface>(kCanvasSize, kCanvasSize);
    State.LinesImage = std::make_unique<QtSurface>(kCanvasSize, kCanvasSize);
    BuildGridImages(State, Settings);
  }
};

// A layout of count items of every kind, 1 to 6 feet (20 to 120 pixels) on a side, spread over the
// surface (a fixed pseudo-random sequence).
LayoutDocument MixedLayout(int32_t count) {
  LayoutDocument doc;
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int32_t>((seed >> 8) % range);
  };
  for (int32_t i = 0; i < count; ++i) {
    LayoutItem item;
    const int32_t kind = i % 8;
    item.Shape = kind == 4 ? kShapeCircle : kind == 5 ? kShapeLine : kShapeBox;
    item.X1 = next(2300);
    item.Y1 = next(2300);
    item.X2 = item.X1 + 20 + next(100);
    item.Y2 = item.Y1 + 20 + next(100);
    item.ScaleFactor = 20;
    item.ShowBorder = 1;
    item.FGColor = static_cast<int32_t>(next(0xFFFFFF));
    item.BGColor = static_cast<int32_t>(next(0xFFFFFF));
    item.BGTransparent = kind == 7 ? 1 : 0;
    item.Rounded = kind == 1 ? 1 : 0;
    item.Theta = kind == 2 ? 45 : kind == 6 ? 90 : 0;
    item.FillStyle = kind == 3 ? 1 + i % 6 : 0;
    item.ShowDesc = i % 2;
    item.TextRot = i % 4 == 1 ? 1 : 0;
    item.TextPos = i % 3;
    item.DescColor = 9109504;
    common::SetFieldText(item.Desc, i % 10 == 1 ? "Sofa|Bed" : "Box");
    doc.Items.push_back(item);
  }
  doc.ItemCount = count;
  return doc;
}

void BM_FullImageCopy(benchmark::State& state) {
  common::PixelImage source(kCanvasSize, kCanvasSize, 0xFFFFFFFFu);
  common::PixelImage target(kCanvasSize, kCanvasSize);
  for (auto _ : state) {
    std::memcpy(target.Pixels.data(), source.Pixels.data(), source.Pixels.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(target.Pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullImageCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

// One repaint; with full set, the last paint is forgotten first, so DrawLayout paints everything
// again. Never inlined, so that an instruction count can be taken of the repaints alone:
// valgrind --tool=callgrind --toggle-collect='*TimedRepaint*'.
[[gnu::noinline]] void TimedRepaint(Canvas& canvas, const LayoutDocument& doc, EditorPort& port, bool full) {
  if (full) canvas.State.LastPaint = {};
  DrawLayout(canvas.State, doc, canvas.Settings, port);
}

// Repaints of a layout of state.range(0) items painted twice before (the first paint leaves the
// shapes to QPainter, the second keeps them); with full set, each repaint first forgets the last
// paint, so DrawLayout paints everything again.
void TimeRepaints(benchmark::State& state, bool full) {
  Canvas canvas;
  const LayoutDocument doc = MixedLayout(static_cast<int32_t>(state.range(0)));
  EditorPort port;
  for (int paint = 0; paint < 2; ++paint) {
    canvas.State.LastPaint = {};
    DrawLayout(canvas.State, doc, canvas.Settings, port);
  }
  for (auto _ : state) {
    TimedRepaint(canvas, doc, port, full);
    benchmark::DoNotOptimize(canvas.State.Canvas->Pixels().Pixels.data());
  }
  state.counters["items"] = static_cast<double>(doc.ItemCount);
}

void BM_DrawLayout(benchmark::State& state) { TimeRepaints(state, true); }
BENCHMARK(BM_DrawLayout)->Arg(0)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawLayoutUnchanged(benchmark::State& state) { TimeRepaints(state, false); }
BENCHMARK(BM_DrawLayoutUnchanged)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A paint on new surfaces, never inlined (for callgrind's --toggle-collect='*TimedEarlyPaint*').
[[gnu::noinline]] void TimedEarlyPaint(Canvas& canvas, const LayoutDocument& doc, EditorPort& port) {
  DrawLayout(canvas.State, doc, canvas.Settings, port);
}

// The first paints on new surfaces: with second set, the timed paint is the second one, which
// finds every shape and text asked for before and keeps it (in the span cache, as glyph coverage).
void TimeFirstPaints(benchmark::State& state, bool second) {
  const LayoutDocument doc = MixedLayout(static_cast<int32_t>(state.range(0)));
  EditorPort port;
  for (auto _ : state) {
    state.PauseTiming();
    auto canvas = std::make_unique<Canvas>();
    if (second) DrawLayout(canvas->State, doc, canvas->Settings, port);
    canvas->State.LastPaint = {};
    state.ResumeTiming();
    TimedEarlyPaint(*canvas, doc, port);
    benchmark::DoNotOptimize(canvas->State.Canvas->Pixels().Pixels.data());
    state.PauseTiming();
    canvas.reset();
    state.ResumeTiming();
  }
  state.counters["items"] = static_cast<double>(doc.ItemCount);
}

void BM_DrawLayoutFirstPaint(benchmark::State& state) { TimeFirstPaints(state, false); }
BENCHMARK(BM_DrawLayoutFirstPaint)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawLayoutSecondPaint(benchmark::State& state) { TimeFirstPaints(state, true); }
BENCHMARK(BM_DrawLayoutSecondPaint)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace editor

int main(int argc, char** argv) {
  // Fonts and painting need a GUI application; no window is ever shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
