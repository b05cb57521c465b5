// The viewer's loaders: STL files of a million facets and mesh builds of two kinds of scene.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/scene_scenes.h"
#include "bench/stl_files.h"
#include "common/bytes.h"
#include "viewer/scene/build_scene.h"
#include "viewer/scene/mesh_colors.h"
#include "viewer/stl/stl_reader.h"

namespace {

namespace fs = std::filesystem;
using bench::AsciiFile;
using bench::BinaryFile;
using bench::kFacets;

// Loads of a million facets. The argument is the number of threads the loader may use (0: its own
// choice, as many as the process may use, see CUBESTEAD_WORKERS); only two cores are sure to be there.
template <bool Ascii>
void LoadStl(benchmark::State& state, bool withStatistics) {
  std::string path = (Ascii ? AsciiFile() : BinaryFile()).string();
  auto threads = static_cast<unsigned>(state.range(0));
  size_t textBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    viewer::Mesh mesh;
    state.ResumeTiming();
    const viewer::StlOptions options{threads};
    bool loaded = (Ascii ? viewer::LoadSTLA(path, mesh, options) : viewer::LoadSTLB(path, mesh, options)).Ok();
    if (!loaded || viewer::TriangleCount(mesh) != kFacets) state.SkipWithError("load failed");
    // What the viewer shows after a load: "Unique Points: N      Triangles: T".
    if (withStatistics) textBytes += viewer::ShapeStatisticsText(mesh).size();
    benchmark::DoNotOptimize(mesh.Points.data());
    state.PauseTiming();
    mesh = viewer::Mesh{};  // freeing the mesh is not part of the load
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(textBytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fs::file_size(path)));
}

void BM_LoadBinaryStl1M(benchmark::State& state) { LoadStl<false>(state, false); }
BENCHMARK(BM_LoadBinaryStl1M)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_LoadAsciiStl1M(benchmark::State& state) { LoadStl<true>(state, false); }
BENCHMARK(BM_LoadAsciiStl1M)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The load and the statistics text after it, as the user waits for them.
void BM_LoadBinaryStl1MAndStatistics(benchmark::State& state) { LoadStl<false>(state, true); }
BENCHMARK(BM_LoadBinaryStl1MAndStatistics)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_LoadAsciiStl1MAndStatistics(benchmark::State& state) { LoadStl<true>(state, true); }
BENCHMARK(BM_LoadAsciiStl1MAndStatistics)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Counting the distinct points of 3,000,000 from scratch, as for a mesh whose count is not known.
void BM_UniquePointsStl1M(benchmark::State& state) {
  viewer::Mesh mesh;
  if (!viewer::LoadSTLB(BinaryFile().string(), mesh)) state.SkipWithError("load failed");
  for (auto _ : state) benchmark::DoNotOptimize(viewer::UniquePoints(mesh));
}
BENCHMARK(BM_UniquePointsStl1M)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The peak resident memory of this process since the last reset (Linux), bytes; 0 elsewhere.
int64_t PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      int64_t kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
    status.ignore(1 << 20, '\n');
  }
  return 0;
}
int64_t ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      int64_t kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
    status.ignore(1 << 20, '\n');
  }
  return 0;
}
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BuildBenchmark(benchmark::State& state, const viewer::BlockList& blocks, int32_t threads = 0) {
  common::UiPort port;
  viewer::BuildOptions options;
  options.Threads = threads;
  double peakRatio = 0;
  int64_t cells = 0, points = 0;
  for (auto _ : state) {
    state.PauseTiming();
    viewer::Mesh mesh;
    int64_t before = ResidentBytes();
    ResetPeakResident();
    state.ResumeTiming();
    viewer::BuildResult result = viewer::BuildScene(blocks, false, mesh, port, options);
    benchmark::DoNotOptimize(mesh.Points.data());
    state.PauseTiming();
    if (!result.Built) state.SkipWithError(result.Message.c_str());
    int64_t records = static_cast<int64_t>(mesh.Points.size() * sizeof(viewer::MeshPoint) +
                                           mesh.Triangles.size() * sizeof(viewer::MeshTriangle));
    int64_t peak = PeakResidentBytes() - before;
    if (records > 0 && peak > 0) peakRatio = static_cast<double>(peak) / static_cast<double>(records);
    cells = mesh.BlocksExt;
    points = viewer::PointCount(mesh);
    mesh = viewer::Mesh{};
    state.ResumeTiming();
  }
  state.counters["cells"] = static_cast<double>(cells);
  state.counters["points"] = static_cast<double>(points);  // the distinct corners
  // Only a big build shows its own peak: a small one fits in memory the allocator already holds.
  if (cells > 1'000'000) state.counters["peak_per_records"] = peakRatio;
}

void BM_BuildRoomLayout1000(benchmark::State& state) { BuildBenchmark(state, bench::RoomLayout(1000)); }
BENCHMARK(BM_BuildRoomLayout1000)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_BuildFreeLayout1000(benchmark::State& state) { BuildBenchmark(state, bench::FreeLayout(1000)); }
BENCHMARK(BM_BuildFreeLayout1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The scene built again into the mesh it made (SkipFirstBlock switched twice, the file reloaded): the
// arrays are kept, so no fresh pages are faulted in.
void BM_BuildFreeLayout1000Again(benchmark::State& state) {
  viewer::BlockList blocks = bench::FreeLayout(1000);
  common::UiPort port;
  viewer::Mesh mesh;
  viewer::BuildScene(blocks, false, mesh, port);
  for (auto _ : state) {
    viewer::BuildResult result = viewer::BuildScene(blocks, false, mesh, port);
    if (!result.Built) state.SkipWithError(result.Message.c_str());
    benchmark::DoNotOptimize(mesh.Points.data());
  }
  state.counters["cells"] = static_cast<double>(mesh.BlocksExt);
}
BENCHMARK(BM_BuildFreeLayout1000Again)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same on the two cores every machine has.
void BM_BuildFreeLayout1000TwoThreads(benchmark::State& state) { BuildBenchmark(state, bench::FreeLayout(1000), 2); }
BENCHMARK(BM_BuildFreeLayout1000TwoThreads)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
