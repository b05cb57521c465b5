// The editor's 3D export: the scene text of a layout of 2,000 items.
#include <benchmark/benchmark.h>

#include "common/text_field.h"
#include "editor/export/scene_export.h"

namespace {

editor::LayoutDocument Layout(int32_t items) {
  editor::LayoutDocument doc;
  for (int32_t i = 0; i < items; ++i) {
    editor::LayoutItem item;
    item.Shape = editor::kShapeBox;
    // Items fill rows of 50 at a pitch of 40 both ways: item 51 starts at (40, 40), item 1999 at
    // (1960, 1560).
    item.X1 = (i % 50) * 40;
    item.Y1 = (i / 50) * 40;
    // At 30 by 25 a box is smaller than the pitch, leaving gaps of 10 and 15, so no two boxes
    // touch.
    item.X2 = item.X1 + 30;
    item.Y2 = item.Y1 + 25;
    item.ZPosition = 20;
    item.ZHeight = 50;
    item.BGColor = 16777215;
    common::SetFieldText(item.Desc, "Chair, oak");
    common::SetFieldText(item.Image, "chair.png");
    doc.Items.push_back(item);
  }
  doc.ItemCount = items;
  return doc;
}

void BM_SceneFileText(benchmark::State& state) {
  // Built once before the loop, so the timing covers only the making of the text.
  const editor::LayoutDocument doc = Layout(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(editor::SceneFileText(doc, 16777215, "/opt/roomvale/"));
  // Counts layout items, not calls, so the reported rate is items per second: 2,000 for each
  // iteration at Arg(2000).
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneFileText)->Arg(2000);

}  // namespace
