// The viewer's start-up on a scene file: load, mesh build, fit and the first frame in a 700 x 465
// drawing area, through the dispatcher with a port that shows nothing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/temp_folder_test.h"
#include "viewer/shell/viewer_app.h"

namespace {

class QuietPort : public viewer::ViewerPort {
 public:
  viewer::ClientArea WindowClientArea() override { return {700, 550, false}; }
};

// side x side blocks on a floor, each a different height: (side + 1)^2 grid cells and the floor cut
// into side^2 + ... cells.
std::filesystem::path WriteScene(const std::filesystem::path& folder, int side) {
  const std::filesystem::path path = folder / "start.3db";
  std::ofstream out(path, std::ios::binary);
  out << "Cubestead\r\n0, 0, 0, " << side * 40 << ", " << side * 40 << ", 20, 255\r\n";
  for (int i = 0; i < side * side; ++i)
    out << (i % side) * 40 + 5 << ", " << (i / side) * 40 + 5 << ", 20, 30, 30, " << 20 + i % 7 * 10
        << ", 16777215\r\n";
  return path;
}

void BM_StartViewerOnScene(benchmark::State& state) {
  // The scene and the viewer's program folder in a fresh folder of this run's own.
  const std::filesystem::path work = common::testing::MakeTempFolder("rv-viewer-start-bench-");
  if (work.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path scene = WriteScene(work, static_cast<int>(state.range(0)));
  const std::filesystem::path folder = work / "program";
  std::filesystem::create_directories(folder);
  QuietPort port;
  for (auto _ : state) {
    viewer::ViewerApp app;
    app.ProgramFolder = folder;
    viewer::OpenViewerWindow(app, port);
    viewer::StartViewer(app, port, {scene.string()});
    benchmark::DoNotOptimize(app.View.Frame.Pixels.data());
    state.counters["cells"] = static_cast<double>(app.Model.BlocksExt);
  }
  std::filesystem::remove_all(work);
}
BENCHMARK(BM_StartViewerOnScene)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
