// Turning a million-facet STL model in the viewer's window, measured from the pointer event to the
// drawing area's new pixels: the mouse move goes to the drawing area as the platform delivers it, the
// dispatcher turns the model about both axes and runs the frame, and the drawing area paints the
// frame. Headless (offscreen, or the X server of DISPLAY with QT_QPA_PLATFORM=xcb): a step ends when
// the drawing area has handled its paint event. The counters split a step into the move's handling
// (turning and the frame) and the rest (the hand-over to the widget and its paint).
// CUBESTEAD_WORKERS (with taskset) sets the workers; the goal is 33 ms a step on 4.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>

#include "bench/qt_pointer.h"
#include "bench/stl_files.h"
#include "viewer/shell/qt/drawing_area.h"
#include "viewer/shell/qt/viewer_window.h"

namespace {

using Clock = std::chrono::steady_clock;

using bench::PaintCounter;
using bench::SendMouse;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_TurnStlInWindow(benchmark::State& state) {
  QTemporaryDir folder;
  viewer::ViewerWindow window(folder.path().toStdString(), {bench::BinaryFile().string()});
  window.show();
  QApplication::processEvents();
  if (viewer::TriangleCount(window.App().Model) != bench::kFacets) {
    state.SkipWithError("the STL file was not loaded");
    return;
  }
  viewer::DrawingArea* area = window.Drawing();
  PaintCounter counter;
  area->installEventFilter(&counter);
  const QPoint press(area->width() / 2, area->height() / 2);
  SendMouse(area, QEvent::MouseButtonPress, press, Qt::LeftButton);
  QApplication::processEvents();

  // A diagonal drag of 3 by 2 pixels a step, back and forth so the pointer stays in the area.
  int32_t step = 0;
  double handling = 0, rest = 0;
  for (auto _ : state) {
    ++step;
    const int32_t along = step % 40 < 20 ? step % 20 : 20 - step % 20;
    const int paintsBefore = counter.Paints;
    const Clock::time_point start = Clock::now();
    SendMouse(area, QEvent::MouseMove, press + QPoint(3 * along, 2 * along), Qt::LeftButton);
    const Clock::time_point handled = Clock::now();
    while (counter.Paints == paintsBefore) QApplication::processEvents(QEventLoop::AllEvents);
    handling += Milliseconds(handled - start);
    rest += Milliseconds(Clock::now() - handled);
  }
  SendMouse(area, QEvent::MouseButtonRelease, press, Qt::NoButton);
  area->removeEventFilter(&counter);
  const double steps = static_cast<double>(state.iterations());
  state.counters["move_handling_ms"] = handling / steps;
  state.counters["hand_over_and_paint_ms"] = rest / steps;
}
BENCHMARK(BM_TurnStlInWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
