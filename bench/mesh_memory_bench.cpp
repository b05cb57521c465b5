// Peak memory of a million-facet binary STL model, each measurement a process of its own so that no
// memory the allocator kept from an earlier one hides a peak:
// - the viewer's way (a child of this program): the file loaded with the viewer's loader, and then
//   fitted and drawn once at 700 x 500 as the window shows it after Open; the peak above the child's
//   memory at its start, per facet;
// - render-scene drawing the file to a PNG: the whole process's peak (its file buffer included), per
//   facet.
// - a scene of 1,000 blocks at free coordinates (4.8 M cells, 57.6 M triangles; a child of this
//   program): its build, fit and first 700 x 500 frame, then a drag step's turn and frame; the times
//   of both, the peak through the build alone and through all of it (about 5.6 GB today:
//   --benchmark_filter=Stl leaves it out on a smaller machine), and the memory of the mesh's
//   records (its distinct points and its triangles).
// The counters give the peak per facet beside the record bytes per facet and the goals (72 and 80
// bytes per facet) that compact records are to meet; for the scene, the goals of 1.5 GB, 1.5 s and
// 0.6 s. Linux only (fork, /proc).

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/scene_scenes.h"
#include "bench/stl_files.h"
#include "common/process_memory.h"
#include "common/ui_port.h"
#include "viewer/render/pipeline.h"
#include "viewer/render/view_input.h"
#include "viewer/render/view_transform.h"
#include "viewer/scene/build_scene.h"
#include "viewer/stl/stl_reader.h"

namespace {

// What a child measured: its peak resident memory above what it held when it started (-1 when it
// failed), and the figures its work gave (times in seconds, sizes in GB).
struct ChildMeasure {
  int64_t PeakBytes = -1;
  double Figures[4] = {0, 0, 0, 0};
};

// Runs work(figures) in a child process; work returns false on failure.
template <typename Work>
ChildMeasure MeasureInChild(const Work& work) {
  ChildMeasure measure;
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return measure;
  const pid_t child = fork();
  if (child < 0) return measure;
  if (child == 0) {
    close(pipe_ends[0]);
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from what is resident now
    const int64_t before = common::ProcessMemoryBytes("VmRSS:");
    ChildMeasure result;
    result.PeakBytes = work(result.Figures) ? common::ProcessMemoryBytes("VmHWM:") - before : -1;
    const ssize_t written = write(pipe_ends[1], &result, sizeof result);
    _exit(written == static_cast<ssize_t>(sizeof result) ? 0 : 1);
  }
  close(pipe_ends[1]);
  if (read(pipe_ends[0], &measure, sizeof measure) != static_cast<ssize_t>(sizeof measure)) measure = {};
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) measure.PeakBytes = -1;
  return measure;
}

template <typename Work>
int64_t ChildPeakBytes(const Work& work) {
  return MeasureInChild([&work](double*) { return work(); }).PeakBytes;
}

// The loaded sheet's records: a triangle a facet, and its 501,500 points (corners at one place are
// one point).
constexpr double kRecordBytesPerFacet = sizeof(viewer::MeshTriangle) + 0.5015 * sizeof(viewer::MeshPoint);

// Arg 0: the load alone; 1: the load and the first frame.
void BM_ViewerStl1MPeak(benchmark::State& state) {
  const std::string file = bench::BinaryFile().string();
  const bool draw = state.range(0) != 0;
  int64_t peak = -1;
  for (auto _ : state) {
    peak = ChildPeakBytes([&file, draw] {
      viewer::Mesh mesh;
      if (!viewer::LoadSTLB(file, mesh)) return false;
      if (!draw) return viewer::TriangleCount(mesh) == bench::kFacets;
      viewer::ViewerSettings settings;
      viewer::ViewState view;
      viewer::SetDrawingArea(view, 700, 500);
      viewer::FitModel(mesh, view);
      viewer::Pipeline(mesh, settings, view);
      return viewer::TriangleCount(mesh) == bench::kFacets;
    });
    if (peak < 0) {
      state.SkipWithError("the child process failed");
      return;
    }
  }
  state.counters["peak_B_per_facet"] = static_cast<double>(peak) / bench::kFacets;
  state.counters["records_B_per_facet"] = kRecordBytesPerFacet;
  state.counters["goal_B_per_facet"] = 72;
}
BENCHMARK(BM_ViewerStl1MPeak)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime();

void BM_RenderSceneStl1MPeak(benchmark::State& state) {
  const std::string file = bench::BinaryFile().string();
  const bench::TempFile png("mesh_memory_bench.png");
  int64_t peak = -1;
  for (auto _ : state) {
    const pid_t child = fork();
    if (child == 0) {
      execl(RV_RENDER_SCENE, RV_RENDER_SCENE, file.c_str(), png.Path.c_str(), "--size", "700x500",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("render-scene failed");
      return;
    }
    peak = static_cast<int64_t>(usage.ru_maxrss) * 1024;
  }
  state.counters["peak_B_per_facet"] = static_cast<double>(peak) / bench::kFacets;
  state.counters["goal_B_per_facet"] = 80;
}
BENCHMARK(BM_RenderSceneStl1MPeak)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FreeScene1000FirstFrameAndTurn(benchmark::State& state) {
  const viewer::BlockList blocks = bench::FreeLayout(1000);
  ChildMeasure measure;
  for (auto _ : state) {
    measure = MeasureInChild([&blocks](double* figures) {
      const int64_t before = common::ProcessMemoryBytes("VmRSS:");
      const auto start = std::chrono::steady_clock::now();
      viewer::Mesh mesh;
      common::UiPort quiet;
      if (!viewer::BuildScene(blocks, false, mesh, quiet).Built) return false;
      figures[2] = static_cast<double>(common::ProcessMemoryBytes("VmHWM:") - before) / 1e9;
      figures[3] = static_cast<double>(mesh.Points.capacity() * sizeof(viewer::MeshPoint) +
                                       mesh.Triangles.capacity() * sizeof(viewer::MeshTriangle)) /
                   1e9;
      viewer::ViewerSettings settings;
      viewer::ViewState view;
      viewer::SetDrawingArea(view, 700, 500);
      viewer::FitModel(mesh, view);
      viewer::Pipeline(mesh, settings, view);
      figures[0] = SecondsSince(start);
      const auto turn = std::chrono::steady_clock::now();
      viewer::DragState drag;
      viewer::DragBegin(drag, 100, 100);
      viewer::DragMove(mesh, drag, settings, 103, 102);
      viewer::Pipeline(mesh, settings, view);
      figures[1] = SecondsSince(turn);
      return true;
    });
    if (measure.PeakBytes < 0) {
      state.SkipWithError("the child process failed");
      return;
    }
  }
  state.counters["first_frame_s"] = measure.Figures[0];
  state.counters["turn_s"] = measure.Figures[1];
  state.counters["peak_GB"] = static_cast<double>(measure.PeakBytes) / 1e9;
  state.counters["build_peak_GB"] = measure.Figures[2];
  state.counters["mesh_GB"] = measure.Figures[3];
}
BENCHMARK(BM_FreeScene1000FirstFrameAndTurn)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime();

}  // namespace
