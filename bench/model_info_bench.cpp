// Model information and the measuring tool's pick on meshes of a million facets, on one core:
// ComputeModelInfo on a closed sphere with three points of its own for every facet (joined by
// position) and on the wavy sheet of the STL benchmarks as the viewer loads it, goal at most 300 ms;
// PickSurface on the sphere as the viewer shows it, orthographic and in perspective, every triangle
// tested without an index built beforehand, goal at most 20 ms.

#include <benchmark/benchmark.h>

#include "bench/stl_files.h"
#include "viewer/render/mesh_pick.h"
#include "viewer/render/view_state.h"
#include "viewer/render/view_transform.h"
#include "viewer/scene/model_info.h"
#include "viewer/scene/model_shapes_test.h"
#include "viewer/stl/stl_reader.h"

namespace {

using viewer::Mesh;

const Mesh& SphereMesh() {
  static const Mesh mesh = viewer::testing::TriangleSoup(viewer::testing::SphereTriangles(501, 1000, 50));
  return mesh;
}

const Mesh& SheetMesh() {
  static const Mesh mesh = [] {
    Mesh m;
    if (!viewer::LoadSTLB(bench::BinaryFile().string(), m)) std::abort();
    return m;
  }();
  return mesh;
}

void BM_ModelInfo(benchmark::State& state) {
  const Mesh& mesh = state.range(0) == 0 ? SphereMesh() : SheetMesh();
  for (auto _ : state) benchmark::DoNotOptimize(viewer::ComputeModelInfo(mesh));
  state.SetLabel(state.range(0) == 0 ? "closed sphere, 1M facets" : "wavy sheet STL, 1M facets");
  state.SetItemsProcessed(state.iterations() * viewer::TriangleCount(mesh));
}
BENCHMARK(BM_ModelInfo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Pick(benchmark::State& state) {
  Mesh mesh = SphereMesh();
  viewer::ViewState view;
  viewer::SetDrawingArea(view, 800, 600);
  viewer::FitModel(mesh, view);
  viewer::RotateAboutX(mesh, 0.6f);
  const viewer::Projection projection = viewer::ProjectionOf(state.range(0) != 0, view);
  int hits = 0;
  for (auto _ : state) {
    // A point on the sphere off its centre, a little further each time.
    const double x = 400 + 100 + (hits % 7), y = 300 - 60;
    hits += viewer::PickSurface(mesh, projection, view.DrawOrigin, x, y).has_value() ? 1 : 0;
  }
  if (hits != static_cast<int>(state.iterations())) state.SkipWithError("the pick missed the sphere");
  state.SetLabel(state.range(0) ? "perspective, 1M facets" : "orthographic, 1M facets");
}
BENCHMARK(BM_Pick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
