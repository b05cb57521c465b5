// The edit history's hot paths: undoing and redoing a move of every item of a 2,000-item layout,
// recording a one-item move in a 10,000-item layout, and the memory of 1,000 one-item moves. Beside
// them, a copy of the whole layout: what a history that kept the layout per step would pay.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>

#include "common/text_field.h"
#include "editor/document/edit_history.h"
#include "editor/document/layout_document.h"

namespace {

editor::LayoutDocument LargeLayout(int count) {
  editor::LayoutDocument doc;
  editor::EditorSettings settings;
  for (int i = 0; i < count; ++i) {
    const int32_t slot =
        editor::AddDrawnItem(doc, settings, 2 + i % 3, {i % 2000, i % 1500, i % 2000 + 40, i % 1500 + 60});
    common::SetFieldText(doc.Items[slot].Desc, "Item " + std::to_string(i % 50));
  }
  editor::UnselectAll(doc);
  return doc;
}

void MoveSelected(editor::LayoutDocument& doc, int32_t d) {
  for (int32_t i = 1; i <= doc.ItemCount; ++i) {
    editor::LayoutItem& item = doc.Items[static_cast<std::size_t>(i)];
    if (item.Selected == 0) continue;
    item.X1 += d;
    item.X2 += d;
  }
}

// A history holding one step: every item of a 2,000-item layout moved.
struct MovedLayout {
  editor::LayoutDocument Doc = LargeLayout(2000);
  editor::EditHistory History;
  MovedLayout() {
    for (int32_t i = 1; i <= Doc.ItemCount; ++i) Doc.Items[static_cast<std::size_t>(i)].Selected = 1;
    editor::ResetHistory(History, Doc);
    editor::BeginChange(History, Doc, editor::StepKind::Move, editor::SelectedItems());
    MoveSelected(Doc, 20);
    editor::EndChange(History, Doc);
  }
};

void BM_UndoMoveOfAll2000(benchmark::State& state) {
  MovedLayout m;
  for (auto _ : state) {
    benchmark::DoNotOptimize(editor::Undo(m.History, m.Doc));
    state.PauseTiming();
    editor::Redo(m.History, m.Doc);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UndoMoveOfAll2000)->Unit(benchmark::kMicrosecond);

void BM_RedoMoveOfAll2000(benchmark::State& state) {
  MovedLayout m;
  for (auto _ : state) {
    state.PauseTiming();
    editor::Undo(m.History, m.Doc);
    state.ResumeTiming();
    benchmark::DoNotOptimize(editor::Redo(m.History, m.Doc));
  }
}
BENCHMARK(BM_RedoMoveOfAll2000)->Unit(benchmark::kMicrosecond);

// The peer: a copy of the 2,000-item layout, as a step per layout would take.
void BM_CopyOfLayout2000(benchmark::State& state) {
  const editor::LayoutDocument doc = LargeLayout(2000);
  for (auto _ : state) {
    std::vector<editor::LayoutItem> copy = doc.Items;
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_CopyOfLayout2000)->Unit(benchmark::kMicrosecond);

// A one-item move step in a 10,000-item layout: the footprint's copy before, the comparison after.
void BM_RecordOneItemMove10k(benchmark::State& state) {
  editor::LayoutDocument doc = LargeLayout(10000);
  doc.Items[5000].Selected = 1;
  editor::EditHistory history;
  editor::ResetHistory(history, doc);
  int32_t d = 1;
  for (auto _ : state) {
    editor::BeginChange(history, doc, editor::StepKind::Move, editor::SelectedItems());
    MoveSelected(doc, d = -d);
    benchmark::DoNotOptimize(editor::EndChange(history, doc));
  }
  state.counters["steps_kept"] = static_cast<double>(history.Steps.size());
}
BENCHMARK(BM_RecordOneItemMove10k)->Unit(benchmark::kMicrosecond);

void BM_CopyOfLayout10k(benchmark::State& state) {
  const editor::LayoutDocument doc = LargeLayout(10000);
  for (auto _ : state) {
    std::vector<editor::LayoutItem> copy = doc.Items;
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_CopyOfLayout10k)->Unit(benchmark::kMicrosecond);

// The heap 1,000 one-item move steps take, as the allocator counts it and as the history counts it
// against its limit; beside it what 1,000 copies of the 2,000-item layout would take.
void BM_MemoryOf1000OneItemMoves(benchmark::State& state) {
  editor::LayoutDocument doc = LargeLayout(2000);
  doc.Items[1000].Selected = 1;
  std::size_t heap = 0, counted = 0;
  for (auto _ : state) {
    editor::EditHistory history;
    editor::ResetHistory(history, doc);
    const std::size_t before = mallinfo2().uordblks;
    for (int step = 0; step < 1000; ++step) {
      editor::BeginChange(history, doc, editor::StepKind::Move, editor::SelectedItems());
      MoveSelected(doc, 1);
      editor::EndChange(history, doc);
    }
    heap = mallinfo2().uordblks - before;
    counted = history.Bytes;
    benchmark::DoNotOptimize(history.Steps.size());
  }
  state.counters["heap_MiB"] = static_cast<double>(heap) / (1 << 20);
  state.counters["counted_MiB"] = static_cast<double>(counted) / (1 << 20);
  state.counters["layout_copies_MiB"] =
      1000.0 * static_cast<double>(doc.Items.size() * sizeof(editor::LayoutItem)) / (1 << 20);
}
BENCHMARK(BM_MemoryOf1000OneItemMoves)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
