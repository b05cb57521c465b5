// The move step of move_step_bench.cpp on the editor's Qt drawing surface (QImage and QPainter), so the
// figure includes every pixel of the repaint: 2,000 items, 200 of them selected, the whole 2400 x 2400
// canvas cleared, the grid copied, the ruler and every item painted; and the full repaint of the same
// layout. Runs headless (offscreen).

#define RV_MOVE_STEP_WITH_QT
#include "move_step_bench.cpp"

#include <QGuiApplication>

#include <cstdlib>

#include "editor/shell/qt/qt_surface.h"

namespace editor {
namespace {

void BM_MoveStepOnQtSurface(benchmark::State& state) {
  CanvasState canvas;
  canvas.Canvas = std::make_unique<QtSurface>(kCanvasSize, kCanvasSize);
  canvas.MarksImage = std::make_unique<QtSurface>(kCanvasSize, kCanvasSize);
  canvas.LinesImage = std::make_unique<QtSurface>(kCanvasSize, kCanvasSize);
  RunMoveSteps(state, canvas, state.range(0) != 0);
}
// 0: back and forth one grid cell; 1: every step to a new place.
BENCHMARK(BM_MoveStepOnQtSurface)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One repaint of everything of the move steps' layout, its shapes in the span cache (as after a
// change of zoom or colours).
[[gnu::noinline]] void TimedFullRepaint(CanvasState& canvas, const LayoutDocument& doc,
                                        const EditorSettings& settings) {
  EditorPort port;
  canvas.LastPaint = {};
  DrawLayout(canvas, doc, settings, port);
}

void BM_FullRepaintOnQtSurface(benchmark::State& state) {
  CanvasState canvas;
  canvas.Canvas = std::make_unique<QtSurface>(kCanvasSize, kCanvasSize);
  canvas.MarksImage = std::make_unique<QtSurface>(kCanvasSize, kCanvasSize);
  canvas.LinesImage = std::make_unique<QtSurface>(kCanvasSize, kCanvasSize);
  const LayoutDocument doc = ManyItems(2000, 10);
  EditorSettings settings;
  settings.SF = 20;
  settings.PPC = 20;
  settings.FPC = 1;
  BuildGridImages(canvas, settings);
  EditorPort port;
  for (int paint = 0; paint < 2; ++paint) {
    canvas.LastPaint = {};
    DrawLayout(canvas, doc, settings, port);
  }
  for (auto _ : state) TimedFullRepaint(canvas, doc, settings);
}
BENCHMARK(BM_FullRepaintOnQtSurface)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace editor

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);  // the canvas fonts need one
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
