// Model information and the measuring tool's pick on meshes of a million facets, on one core:
// ComputeModelInfo on a closed sphere made as an STL file makes it (three points per facet, joined by
// position) and on the wavy sheet of the STL benchmarks as the viewer loads it. Goal: at most 300 ms.

#include <benchmark/benchmark.h>

#include "bench/stl_files.h"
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

}  // namespace
