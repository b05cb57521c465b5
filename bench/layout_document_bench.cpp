// The document's hot paths on a large layout: file encode and decode, deleting half the items, the
// content-list rows FillList shows after every change, and the full item listing.
#include <benchmark/benchmark.h>

#include <string>

#include "common/text_field.h"
#include "editor/document/content_list.h"
#include "editor/document/editor_port.h"
#include "editor/document/item_commands.h"
#include "editor/document/layout_file.h"
#include "editor/document/layout_reports.h"

namespace {

// Adds the items one at a time and describes each through the slot AddDrawnItem returns. Positions
// wrap at 2000 and 1500, so i = 2000 gives {0, 500, 40, 560}.
editor::LayoutDocument LargeLayout(int count) {
  editor::LayoutDocument doc;
  editor::EditorSettings settings;
  for (int i = 0; i < count; ++i) {
    const int32_t shape = 2 + i % 3;
    const int32_t slot = editor::AddDrawnItem(doc, settings, shape, {i % 2000, i % 1500, i % 2000 + 40, i % 1500 + 60});
    // Only 50 different descriptions: with 10,000 items, each is shared by 200.
    common::SetFieldText(doc.Items[slot].Desc, "Item " + std::to_string(i % 50));
  }
  return doc;
}

void BM_LayoutFileEncodeDecode10k(benchmark::State& state) {
  const editor::LayoutDocument doc = LargeLayout(10000);
  for (auto _ : state) {
    std::string bytes = editor::EncodeLayoutFile(doc.Items, doc.ItemCount, doc.Dirty);
    benchmark::DoNotOptimize(editor::DecodeLayoutFile(bytes).Ok());
  }
  // Counts 10,001 records of 320 bytes, one more than the items, once for encoding and once for
  // decoding: 6,400,640 bytes an iteration.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 10001 * 320 * 2);
}
BENCHMARK(BM_LayoutFileEncodeDecode10k)->Unit(benchmark::kMillisecond);

void BM_DeleteEveryOtherOf10k(benchmark::State& state) {
  editor::LayoutDocument doc = LargeLayout(10000);
  // Items are numbered from 1, so this marks 1, 3, 5 up to 9999.
  for (int32_t i = 1; i <= doc.ItemCount; i += 2) doc.Items[i].Selected = 1;
  for (auto _ : state) {
    state.PauseTiming();
    // Deleting changes the document, so each iteration works on a new copy of the marked layout,
    // made while the clock is stopped.
    editor::LayoutDocument copy = doc;
    state.ResumeTiming();
    benchmark::DoNotOptimize(editor::DeleteSelected(copy).Ok());
    benchmark::DoNotOptimize(copy.ItemCount);
  }
}
BENCHMARK(BM_DeleteEveryOtherOf10k)->Unit(benchmark::kMillisecond);

void BM_ContentListRows10k(benchmark::State& state) {
  const editor::LayoutDocument doc = LargeLayout(10000);
  const editor::EditorSettings settings;
  for (auto _ : state) benchmark::DoNotOptimize(editor::ContentListRows(doc, settings));
}
BENCHMARK(BM_ContentListRows10k)->Unit(benchmark::kMillisecond);

void BM_FullListingAndSummary10k(benchmark::State& state) {
  const editor::LayoutDocument doc = LargeLayout(10000);
  // Built once outside the loop, so the time covers the listing and the summary but not the making
  // of the rows.
  const auto rows = editor::ContentListRows(doc, editor::EditorSettings{});
  for (auto _ : state) {
    benchmark::DoNotOptimize(editor::FullListing(doc));
    benchmark::DoNotOptimize(editor::ContentSummaryText(rows));
  }
}
BENCHMARK(BM_FullListingAndSummary10k)->Unit(benchmark::kMillisecond);

}  // namespace
