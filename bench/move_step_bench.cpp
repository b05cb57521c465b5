// One step of dragging a selection: every selected item moved, the full repaint (DrawLayout) and the
// content list's rows rebuilt (FillList), as each mouse movement of a move drag does. 2,000 items,
// 200 of them selected. Goal: well under 16 ms a step, so dragging follows the pointer at 60 Hz.
//
// BM_MoveStep uses a surface that draws nothing: the figure is the core's own cost (moves, painting
// decisions, list texts). bench_move_step_qt (move_step_qt_bench.cpp) runs the same step on the Qt
// surface the editor paints on, pixels included.

#include <benchmark/benchmark.h>

#include <memory>

#include "common/text_field.h"
#include "editor/canvas/canvas_state.h"
#include "editor/canvas/canvas_view.h"
#include "editor/canvas/mouse_tools.h"
#include "editor/document/content_list.h"

namespace editor {
namespace {

struct NullSurface : Surface {
  explicit NullSurface() : pixels(1, 1) {}
  int32_t Width() const override { return kCanvasSize; }
  int32_t Height() const override { return kCanvasSize; }
  const common::PixelImage& Pixels() const override { return pixels; }
  void Clear(int32_t) override { ++calls; }
  void CopyImage(const common::PixelImage&) override { ++calls; }
  void Box(double, double, double, double, int32_t, int32_t, int32_t, int32_t) override { ++calls; }
  void Ellipse(double, double, double, double, int32_t, int32_t, int32_t) override { ++calls; }
  void Polygon(std::span<const SurfacePoint>, int32_t, int32_t, int32_t) override { ++calls; }
  void Line(double, double, double, double, int32_t) override { ++calls; }
  void Text(std::string_view) override { ++calls; }
  TextExtent MeasureText(std::string_view utf8) const override { return {7.0 * static_cast<double>(utf8.size()), 13}; }
  int32_t LineHeight() const override { return 13; }
  void DrawPicture(const Picture&, double, double, double, double) override { ++calls; }
  common::PixelImage pixels;
  int64_t calls = 0;
};

LayoutDocument ManyItems(int32_t count, int32_t selectedEvery) {
  LayoutDocument doc;
  for (int32_t i = 1; i <= count; ++i) {
    LayoutItem item;
    item.Shape = i % 3 == 0 ? kShapeLine : i % 3 == 1 ? kShapeBox : kShapeCircle;
    item.X1 = (i * 37) % 2200;
    item.Y1 = (i * 53) % 2200;
    item.X2 = item.X1 + 40 + i % 60;
    item.Y2 = item.Y1 + 30 + i % 50;
    item.ScaleFactor = 20;
    item.ShowBorder = 1;
    item.ShowDesc = 1;
    item.FillStyle = i % 7;
    item.Rounded = i % 4 == 0 ? 30 : 0;
    item.Selected = i % selectedEvery == 0 ? 1 : 0;
    common::SetFieldText(item.Desc, "Item " + std::to_string(i));
    doc.Items.push_back(item);
  }
  doc.ItemCount = count;
  return doc;
}

}  // namespace

// One mouse movement of a move drag to the canvas point to: the moved items repainted, the content
// list's rows rebuilt; returns the number of rows. Never inlined, so that an instruction count can be
// taken of the steps alone: valgrind --tool=callgrind --toggle-collect='*TimedMoveStep*'.
[[gnu::noinline]] std::size_t TimedMoveStep(MouseContext& m, CanvasPoint to) {
  const Refresh refresh = OnCanvasMouseMove(m, to, true, false);
  if (refresh & kRefreshCanvas) DrawLayout(m.Canvas, m.Doc, m.Settings, m.Port);
  return (refresh & kRefreshList) ? ContentListRows(m.Doc, m.Settings).size() : 0;
}

// One move step as a move drag makes it; the surfaces are the caller's. With movingOn false the
// selection goes back and forth one grid cell (the layout painted before each step); with movingOn
// true every step takes it to a place where it has not been before, as a long drag does.
void RunMoveSteps(benchmark::State& state, CanvasState& canvas, bool movingOn = false) {
  LayoutDocument doc = ManyItems(2000, 10);
  EditorSettings settings;
  settings.SF = 20;
  settings.PPC = 20;
  settings.FPC = 1;
  settings.DrawMode = kModeMoving;
  BuildGridImages(canvas, settings);
  EditorPort port;
  DragState drag;
  drag.ButtonDown = 1;
  drag.MoveAnchor = {1000, 1000};
  MouseContext m{doc, settings, drag, canvas, port, {}};
  int32_t direction = 20;
  std::size_t rows = 0;
  // Both places of the back-and-forth run painted twice before (the span cache keeps a shape the
  // second time it is drawn).
  for (int32_t i = 0; i < 4; ++i) {
    OnCanvasMouseMove(m, {drag.MoveAnchor.x + direction, 1000}, true, false);
    direction = -direction;
    DrawLayout(canvas, doc, settings, port);
  }
  // The places of the moving-on run: 21 x 21 grid cells around the start, row by row (the span cache
  // has long forgotten a place when the selection comes back to it).
  auto place = [](int32_t step) { return CanvasPoint{(step % 21 - 10) * 20, (step / 21 % 21 - 10) * 20}; };
  int32_t step = 0;
  for (auto _ : state) {
    // Back and forth one grid cell, so the layout stays where it is over the run.
    CanvasPoint to{drag.MoveAnchor.x + direction, 1000};
    if (movingOn) {
      const CanvasPoint from = place(step);
      const CanvasPoint next = place(++step);
      to = {drag.MoveAnchor.x + next.x - from.x, drag.MoveAnchor.y + next.y - from.y};
    }
    direction = -direction;
    rows += TimedMoveStep(m, to);
  }
  benchmark::DoNotOptimize(rows);
}

#ifndef RV_MOVE_STEP_WITH_QT
namespace {
void BM_MoveStep(benchmark::State& state) {
  CanvasState canvas;
  canvas.Canvas = std::make_unique<NullSurface>();
  canvas.MarksImage = std::make_unique<NullSurface>();
  canvas.LinesImage = std::make_unique<NullSurface>();
  RunMoveSteps(state, canvas);
}
BENCHMARK(BM_MoveStep)->Unit(benchmark::kMillisecond);
}  // namespace
#endif

}  // namespace editor
