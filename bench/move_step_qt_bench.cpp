// The move step of move_step_bench.cpp on the editor's Qt drawing surface (QImage and QPainter), so the
// figure includes every pixel of the repaint: 2,000 items, 200 of them selected, the whole 2400 x 2400
// canvas cleared, the grid copied, the ruler and every item painted. Runs headless (offscreen).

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
