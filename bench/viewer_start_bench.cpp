// The viewer's start-up on a scene file: load, mesh build, fit and the first frame in a 700 x 465
// drawing area, through the dispatcher with a port that shows nothing.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/temp_folder_test.h"
#include "viewer/shell/dispatcher.h"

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

// A 10 MB scene of 5,000,000 empty lines (all-zero blocks): every line costs four bytes, the build
// nothing per line, and the text box gets one line instead of five million. peak_rss_mb is the
// process's high-water mark (run this benchmark alone to read it as the start's); the target is
// within 1 s and 200 MB.
void BM_StartViewerOnEmptyLines5M(benchmark::State& state) {
  const std::filesystem::path work = common::testing::MakeTempFolder("rv-viewer-start-bench-");
  if (work.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path scene = work / "empty-lines.3db";
  {
    std::ofstream out(scene, std::ios::binary);
    out << "Cubestead\r\n";
    std::string crlf;
    for (int i = 0; i < 100'000; ++i) crlf += "\r\n";
    for (int i = 0; i < 50; ++i) out << crlf;
  }
  const std::filesystem::path folder = work / "program";
  std::filesystem::create_directories(folder);
  class TextPort : public QuietPort {
   public:
    void SetSceneText(const std::string& text) override { textBytes = text.size(); }
    size_t textBytes = 0;
  } port;
  for (auto _ : state) {
    viewer::ViewerApp app;
    app.ProgramFolder = folder;
    viewer::OpenViewerWindow(app, port);
    viewer::StartViewer(app, port, {scene.string()});
    benchmark::DoNotOptimize(app.View.Frame.Pixels.data());
    state.counters["blocks"] = static_cast<double>(viewer::BlockCount(app.Blocks));
    state.counters["block_mb"] = static_cast<double>(app.Blocks.Blocks.MemoryBytes()) / 1e6;
  }
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["scene_text_bytes"] = static_cast<double>(port.textBytes);
  std::filesystem::remove_all(work);
}
BENCHMARK(BM_StartViewerOnEmptyLines5M)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
