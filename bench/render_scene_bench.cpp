// render-scene's work: the example studio flat's scene loaded and drawn at 1280 x 960 with block
// colours and a turn, the PNG encoding of such a frame, and the loading of STL files of a million
// facets beside the viewer's own loaders and the way render-scene once read its input (one character
// at a time into a growing string, then parsed from memory).

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "bench/stl_files.h"
#include "tools/render-scene/render_scene.h"
#include "viewer/shell/png_file.h"
#include "viewer/stl/stl_reader.h"

namespace {

tools::RenderOptions StudioFlatOptions() {
  tools::RenderOptions options;
  options.Input = RV_EXAMPLES_DIR "/scenes/studio-flat.3db";
  options.Width = 1280;
  options.Height = 960;
  options.ColorScheme = 1;
  options.RotateXDegrees = 50;
  options.RotateYDegrees = 20;
  return options;
}

void BM_LoadAndRenderStudioFlat(benchmark::State& state) {
  const tools::RenderOptions options = StudioFlatOptions();
  for (auto _ : state) {
    viewer::Mesh mesh;
    std::string error;
    if (!tools::LoadModel(options.Input, mesh, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(tools::RenderModel(mesh, options).Pixels.data());
  }
}
BENCHMARK(BM_LoadAndRenderStudioFlat)->Unit(benchmark::kMillisecond);

void BM_EncodePng1280x960(benchmark::State& state) {
  const tools::RenderOptions options = StudioFlatOptions();
  viewer::Mesh mesh;
  std::string error;
  if (!tools::LoadModel(options.Input, mesh, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const common::PixelImage frame = tools::RenderModel(mesh, options);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string png = viewer::EncodePng(frame);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodePng1280x960)->Unit(benchmark::kMillisecond);

// The input as render-scene loads it, by its name.
template <bool Ascii>
void BM_RenderSceneLoadsStl1M(benchmark::State& state) {
  const std::string path = (Ascii ? bench::AsciiFile() : bench::BinaryFile()).string();
  for (auto _ : state) {
    viewer::Mesh mesh;
    std::string error;
    if (!tools::LoadModel(path, mesh, error) || viewer::TriangleCount(mesh) != bench::kFacets)
      state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(mesh.Points.data());
    state.PauseTiming();
    mesh = viewer::Mesh{};
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RenderSceneLoadsStl1M<false>)
    ->Name("BM_RenderSceneLoadsBinaryStl1M")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderSceneLoadsStl1M<true>)
    ->Name("BM_RenderSceneLoadsAsciiStl1M")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The viewer's loaders on the same files: what render-scene should take.
template <bool Ascii>
void BM_ViewerLoadsStl1M(benchmark::State& state) {
  const std::string path = (Ascii ? bench::AsciiFile() : bench::BinaryFile()).string();
  for (auto _ : state) {
    viewer::Mesh mesh;
    if (!(Ascii ? viewer::LoadSTLA(path, mesh) : viewer::LoadSTLB(path, mesh))) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(mesh.Points.data());
    state.PauseTiming();
    mesh = viewer::Mesh{};
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ViewerLoadsStl1M<false>)
    ->Name("BM_ViewerLoadsBinaryStl1M")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ViewerLoadsStl1M<true>)
    ->Name("BM_ViewerLoadsAsciiStl1M")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The former input read: the file one character at a time into a growing string, then parsed.
template <bool Ascii>
void BM_CharacterReadThenParseStl1M(benchmark::State& state) {
  const std::string path = (Ascii ? bench::AsciiFile() : bench::BinaryFile()).string();
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    viewer::Mesh mesh;
    if (!(Ascii ? viewer::ParseSTLA(bytes, mesh) : viewer::ParseSTLB(bytes, mesh))) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(mesh.Points.data());
    state.PauseTiming();
    mesh = viewer::Mesh{};
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CharacterReadThenParseStl1M<false>)
    ->Name("BM_CharacterReadThenParseBinaryStl1M")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CharacterReadThenParseStl1M<true>)
    ->Name("BM_CharacterReadThenParseAsciiStl1M")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
