// Encoding and decoding item records: the floor under every layout load and save.
#include <benchmark/benchmark.h>

#include <vector>

#include "editor/document/layout_item.h"

static void BM_EncodeDecode10kItems(benchmark::State& state) {
  std::vector<editor::LayoutItem> items(10000);
  // Gives each item a different X1, 0 to 9999, so the items are not all alike.
  for (std::size_t i = 0; i < items.size(); ++i) items[i].X1 = static_cast<int32_t>(i);
  std::vector<uint8_t> bytes(items.size() * editor::kLayoutItemSize);
  for (auto _ : state) {
    // Record i sits at i * kLayoutItemSize. The items decoded below are what the next iteration
    // encodes.
    for (std::size_t i = 0; i < items.size(); ++i)
      editor::EncodeLayoutItem(items[i], &bytes[i * editor::kLayoutItemSize]);
    for (std::size_t i = 0; i < items.size(); ++i)
      items[i] = editor::DecodeLayoutItem(&bytes[i * editor::kLayoutItemSize]);
    benchmark::DoNotOptimize(items.data());
  }
  // Doubled because each iteration writes the buffer once and reads it once.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()) * 2);
}
BENCHMARK(BM_EncodeDecode10kItems);
