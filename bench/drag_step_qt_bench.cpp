// A step of dragging the selection in the editor's window, measured from the pointer event to the
// canvas's new pixels on screen: the mouse move goes to the canvas widget as the platform delivers it,
// the dispatcher moves the selection, repaints the canvas (DrawLayout on the Qt surface) and refills
// the content list, and the widget paints the visible part of the canvas. Headless (offscreen): the
// step ends when the canvas widget has handled its paint event. The layout is the move steps' one
// (move_step_bench.cpp): 2,000 items, Arg items of them selected; every step takes the selection to a
// place where it has not been before.

#define RV_MOVE_STEP_WITH_QT
#include "move_step_bench.cpp"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>

#include "bench/qt_pointer.h"
#include "editor/shell/qt/canvas_widget.h"
#include "editor/shell/qt/main_window.h"

namespace editor {
namespace {

using bench::PaintCounter;
using bench::SendMouse;

void BM_DragStepInWindow(benchmark::State& state) {
  QTemporaryDir folder;
  MainWindow window(folder.path().toStdString());
  window.resize(1280, 1024);
  window.show();
  QApplication::processEvents();
  const auto selected = static_cast<int32_t>(state.range(0));
  window.State().Document = ManyItems(2000, selected > 1 ? 2000 / selected : 2001);
  EditorSettings& settings = window.State().Settings;
  settings.SF = 20;
  settings.PPC = 20;
  settings.FPC = 1;
  BuildGridImages(window.State().Canvas, settings);
  window.FillList();
  DrawLayout(window.State().Canvas, window.State().Document, settings, window);
  QApplication::processEvents();

  // Press on the body of a selected box in view, at the top left of the canvas.
  const LayoutDocument& doc = window.State().Document;
  QPoint press;
  for (int32_t i = 1; i <= doc.ItemCount && press.isNull(); ++i) {
    const LayoutItem& item = doc.Items[static_cast<std::size_t>(i)];
    if (item.Selected == 1 && item.Shape == kShapeBox && item.X2 < 600 && item.Y2 < 500) {
      press = QPoint((item.X1 + item.X2) / 2, (item.Y1 + item.Y2) / 2);
    }
  }
  for (int32_t i = 1; i <= doc.ItemCount && press.isNull() && selected == 1; ++i) {
    LayoutItem& item = window.State().Document.Items[static_cast<std::size_t>(i)];
    if (item.Shape == kShapeBox && item.X2 < 600 && item.Y2 < 500) {
      item.Selected = 1;
      press = QPoint((item.X1 + item.X2) / 2, (item.Y1 + item.Y2) / 2);
    }
  }
  if (press.isNull()) {
    state.SkipWithError("no selected box in view");
    return;
  }
  CanvasWidget* canvas = window.Canvas();
  PaintCounter counter;
  canvas->installEventFilter(&counter);
  SendMouse(canvas, QEvent::MouseButtonPress, press, Qt::LeftButton);
  QApplication::processEvents();

  // The places of the run: 21 x 21 grid cells around the press, row by row.
  int32_t step = 0;
  auto place = [&press](int32_t n) { return press + QPoint((n % 21 - 10) * 20, (n / 21 % 21 - 10) * 20); };
  for (auto _ : state) {
    const int paintsBefore = counter.Paints;
    SendMouse(canvas, QEvent::MouseMove, place(++step), Qt::LeftButton);
    while (counter.Paints == paintsBefore) QApplication::processEvents(QEventLoop::AllEvents);
  }
  SendMouse(canvas, QEvent::MouseButtonRelease, place(step), Qt::NoButton);
  canvas->removeEventFilter(&counter);
  state.counters["selected"] = static_cast<double>(selected);
}
BENCHMARK(BM_DragStepInWindow)->Arg(1)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace editor

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
