// The clearance read-out of a move drag step on a 2,000-item layout: the selection's bounding box,
// the look-up in the grid built at the press, and the text; beside it the same look-up over every
// item (the plain twin) and the grid's build at the press. The step must stay far below the 16 ms of
// a drag step: at most 1 ms.

#include <benchmark/benchmark.h>

#include <random>

#include "editor/document/measures.h"
#include "editor/document/unit_text.h"

namespace {

using namespace editor;

// A furnished floor: 2,000 boxes and circles of 1 to 6 feet over 200 x 200 feet, at three scales,
// with the first `selected` of them selected.
LayoutDocument Floor(int selected) {
  LayoutDocument doc;
  doc.Items.resize(1);
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> place(0, 4000), size(20, 120);
  for (int i = 0; i < 2000; ++i) {
    LayoutItem item;
    item.Shape = i % 4 == 0 ? kShapeCircle : kShapeBox;
    item.ScaleFactor = i % 3 == 0 ? 40 : 20;
    const int32_t k = item.ScaleFactor / 20;
    item.X1 = place(random) * k;
    item.Y1 = place(random) * k;
    item.X2 = item.X1 + size(random) * k;
    item.Y2 = item.Y1 + size(random) * k;
    item.Selected = i < selected ? 1 : 0;
    doc.Items.push_back(item);
  }
  doc.ItemCount = 2000;
  return doc;
}

// One step: the selection's box, the look-up (through the grid, or the plain look at every item) and
// the text; range(0) items are selected.
template <Clearance (*Measure)(const ClearanceIndex&, const FeetRect&)>
void BM_ClearanceStep(benchmark::State& state) {
  LayoutDocument doc = Floor(static_cast<int>(state.range(0)));
  const ClearanceIndex index = BuildClearanceIndex(doc);
  for (auto _ : state) {
    const FeetRect box = *SelectionFeetRect(doc);
    benchmark::DoNotOptimize(ClearanceText(Measure(index, box), kUnitsFeetInches));
  }
}
BENCHMARK_TEMPLATE(BM_ClearanceStep, MeasureClearance)->Arg(1)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ClearanceStep, MeasureClearancePlain)->Arg(1)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_ClearanceIndexAtPress(benchmark::State& state) {
  LayoutDocument doc = Floor(1);
  for (auto _ : state) benchmark::DoNotOptimize(BuildClearanceIndex(doc));
}
BENCHMARK(BM_ClearanceIndexAtPress)->Unit(benchmark::kMicrosecond);

}  // namespace
