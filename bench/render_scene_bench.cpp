// render-scene without the file system: the example studio flat's scene loaded and drawn at 1280 x 960
// with block colours and a turn, and the PNG encoding of such a frame.

#include <benchmark/benchmark.h>

#include <string>

#include "tools/render-scene/png_file.h"
#include "tools/render-scene/render_scene.h"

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
    const std::string png = tools::EncodePng(frame);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodePng1280x960)->Unit(benchmark::kMillisecond);

}  // namespace
