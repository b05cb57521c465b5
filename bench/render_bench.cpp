// The viewer's frame: depth sort, back-face test and drawing of a surfaces frame at 700 x 500, the
// work of every rotation while the user drags, in the default look and in the optional ones. Meshes
// are made here: a finely tessellated sphere (tiny triangles, per-triangle cost) and a grid of cubes
// (larger, overlapping triangles), both with shared corners; and a million-facet binary STL file as
// the viewer loads it (its corners at one place joined, half a point a facet), beside the same
// facets with three points of their own each (six times the points to turn and project, as STL
// meshes were held before their corners were joined). CUBESTEAD_WORKERS sets the workers of the
// frames that do not name their count.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <vector>

#include "bench/stl_files.h"
#include "viewer/render/pipeline.h"
#include "viewer/render/view_input.h"
#include "viewer/render/view_transform.h"
#include "viewer/scene/build_scene.h"
#include "viewer/stl/stl_reader.h"

namespace {

using viewer::Mesh;
using viewer::MeshPoint;
using viewer::MeshTriangle;
using viewer::Vec3f;

void SetBounds(Mesh& mesh) {
  viewer::ModelBounds b{1e30f, -1e30f, 1e30f, -1e30f, 1e30f, -1e30f};
  for (std::size_t i = 1; i < mesh.Points.size(); ++i) {
    const Vec3f& o = mesh.Points[i].Orig;
    b.MinX = std::min(b.MinX, o.x), b.MaxX = std::max(b.MaxX, o.x);
    b.MinY = std::min(b.MinY, o.y), b.MaxY = std::max(b.MaxY, o.y);
    b.MinZ = std::min(b.MinZ, o.z), b.MaxZ = std::max(b.MaxZ, o.z);
  }
  mesh.Bounds = b;
}

int32_t AddPoint(Mesh& mesh, Vec3f at) {
  MeshPoint p;
  p.Pos = p.Orig = at;
  mesh.Points.push_back(p);
  return static_cast<int32_t>(mesh.Points.size()) - 1;
}

// Adds triangle a, b, c wound so (b - a) x (c - a) points away from centre.
void AddOutward(Mesh& mesh, int32_t a, int32_t b, int32_t c, Vec3f centre, int32_t color) {
  const Vec3f& pa = mesh.Points[static_cast<std::size_t>(a)].Orig;
  const Vec3f& pb = mesh.Points[static_cast<std::size_t>(b)].Orig;
  const Vec3f& pc = mesh.Points[static_cast<std::size_t>(c)].Orig;
  const Vec3f u{pb.x - pa.x, pb.y - pa.y, pb.z - pa.z}, v{pc.x - pa.x, pc.y - pa.y, pc.z - pa.z};
  const Vec3f n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
  const Vec3f out{pa.x - centre.x, pa.y - centre.y, pa.z - centre.z};
  MeshTriangle t;
  t.A = a;
  t.B = b;
  t.C = c;
  if (n.x * out.x + n.y * out.y + n.z * out.z < 0) std::swap(t.B, t.C);
  t.BlockColor = color;
  t.GradientColor = color;
  mesh.Triangles.push_back(t);
}

// A latitude-longitude sphere of 2 x rings x segments triangles.
Mesh Sphere(int rings, int segments) {
  Mesh mesh;
  mesh.Points.reserve(static_cast<std::size_t>(rings + 1) * static_cast<std::size_t>(segments + 1) + 1);
  mesh.Triangles.reserve(2 * static_cast<std::size_t>(rings) * static_cast<std::size_t>(segments) + 1);
  const double pi = 3.14159265358979323846;
  for (int i = 0; i <= rings; ++i) {
    const double theta = pi * i / rings;
    for (int j = 0; j <= segments; ++j) {
      const double phi = 2 * pi * j / segments;
      AddPoint(mesh, Vec3f{static_cast<float>(100 * std::sin(theta) * std::cos(phi)),
                           static_cast<float>(100 * std::cos(theta)),
                           static_cast<float>(100 * std::sin(theta) * std::sin(phi))});
    }
  }
  auto at = [segments](int i, int j) { return 1 + i * (segments + 1) + j; };
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < segments; ++j) {
      const int32_t color = 0x102030 + i;
      AddOutward(mesh, at(i, j), at(i + 1, j), at(i + 1, j + 1), {0, 0, 0}, color);
      AddOutward(mesh, at(i, j), at(i + 1, j + 1), at(i, j + 1), {0, 0, 0}, color);
    }
  }
  SetBounds(mesh);
  return mesh;
}

// n x n x n unit cubes with gaps, 12 triangles each, wound as the block mesh winds them.
Mesh CubeGrid(int n) {
  Mesh mesh;
  for (int x = 0; x < n; ++x) {
    for (int y = 0; y < n; ++y) {
      for (int z = 0; z < n; ++z) {
        const float x0 = 2.0f * x, y0 = 2.0f * y, z0 = 2.0f * z, x1 = x0 + 1, y1 = y0 + 1, z1 = z0 + 1;
        const int32_t base = static_cast<int32_t>(mesh.Points.size()) - 1;
        for (const Vec3f& c : {Vec3f{x0, y0, z0}, Vec3f{x1, y0, z0}, Vec3f{x1, y1, z0}, Vec3f{x0, y1, z0},
                               Vec3f{x0, y0, z1}, Vec3f{x1, y0, z1}, Vec3f{x1, y1, z1}, Vec3f{x0, y1, z1}}) {
          AddPoint(mesh, c);
        }
        for (const auto& t : viewer::kCellTriangles) {
          MeshTriangle tri;
          tri.A = base + t[0];
          tri.B = base + t[1];
          tri.C = base + t[2];
          tri.BlockColor = tri.GradientColor = 0x00FF00 + x;
          mesh.Triangles.push_back(tri);
        }
      }
    }
  }
  SetBounds(mesh);
  return mesh;
}

struct Frame {
  Mesh mesh;
  viewer::ViewerSettings settings;
  viewer::ViewState view;
};

Frame Prepared(Mesh mesh) {
  Frame f;
  f.mesh = std::move(mesh);
  viewer::SetDrawingArea(f.view, 700, 500);
  viewer::FitModel(f.mesh, f.view);
  viewer::RotateAboutX(f.mesh, 0.4f);
  viewer::RotateAboutY(f.mesh, 0.5f);
  viewer::Pipeline(f.mesh, f.settings, f.view);  // warm the work buffers
  return f;
}

// The wavy sheet of bench/stl_files.h read from its binary STL file by the viewer's loader.
Mesh StlSheet() {
  Mesh mesh;
  if (!viewer::LoadSTLB(bench::BinaryFile().string(), mesh)) std::abort();
  return mesh;
}

// The same mesh with three points of its own for every triangle, copies of its corners.
Mesh UnsharedCorners(const Mesh& mesh) {
  Mesh unshared = mesh;
  unshared.Points = viewer::MeshPoints(1);
  unshared.Points.reserve(3 * mesh.Triangles.size() + 1);
  for (std::size_t t = 1; t < unshared.Triangles.size(); ++t) {
    MeshTriangle& tri = unshared.Triangles[t];
    for (int32_t* corner : {&tri.A, &tri.B, &tri.C}) {
      unshared.Points.push_back(mesh.Points[static_cast<std::size_t>(*corner)]);
      *corner = static_cast<int32_t>(unshared.Points.size()) - 1;
    }
  }
  return unshared;
}

Mesh MeshFor(int64_t which) {
  switch (which) {
    case 0: return Sphere(500, 1000);            // 1,000,000 triangles
    case 1: return Sphere(1000, 2000);           // 4,000,000 triangles
    case 3: return StlSheet();                   // 1,000,000 triangles, 501,500 points
    case 4: return UnsharedCorners(StlSheet());  // 1,000,000 triangles, 3,000,000 points
    default: return CubeGrid(44);                // 1,022,208 triangles
  }
}

// One Pipeline frame per iteration, each after change (not timed) when one is given.
template <typename Change>
void TimeFrames(benchmark::State& state, Frame& f, const Change& change) {
  for (auto _ : state) {
    if constexpr (!std::is_same_v<Change, std::nullptr_t>) {
      state.PauseTiming();
      change();
      state.ResumeTiming();
    }
    viewer::Pipeline(f.mesh, f.settings, f.view);
    benchmark::DoNotOptimize(f.view.Frame.Pixels.data());
  }
  state.counters["triangles"] = static_cast<double>(viewer::TriangleCount(f.mesh));
}

// The first frame after a load: triangles in build order.
void BM_SurfacesFrameFromBuildOrder(benchmark::State& state) {
  Frame f = Prepared(MeshFor(state.range(0)));
  const Mesh built = MeshFor(state.range(0));
  TimeFrames(state, f, [&] { f.mesh.Triangles = built.Triangles; });
}

// A frame while dragging: a small turn since the last frame, so the order is almost sorted.
void BM_SurfacesFrameAfterSmallRotation(benchmark::State& state) {
  Frame f = Prepared(MeshFor(state.range(0)));
  TimeFrames(state, f, [&] { viewer::RotateAboutY(f.mesh, 0.02f); });
}

// A frame with nothing moved (a colour change through Pipeline): the order is already sorted.
void BM_SurfacesFrameUnchanged(benchmark::State& state) {
  Frame f = Prepared(MeshFor(state.range(0)));
  TimeFrames(state, f, nullptr);
}

// The frame after a small turn by a fixed number of workers (second argument), to see how the
// frame scales.
void BM_SurfacesFrameByWorkers(benchmark::State& state) {
  Frame f = Prepared(MeshFor(state.range(0)));
  f.view.Scratch.Workers = static_cast<int32_t>(state.range(1));
  TimeFrames(state, f, [&] { viewer::RotateAboutY(f.mesh, 0.02f); });
}

// What a pointer move of a drag does before its frame: the model turned about both axes (Arg: the
// mesh as below).
void BM_DragTurn(benchmark::State& state) {
  Frame f = Prepared(MeshFor(state.range(0)));
  viewer::DragState drag;
  viewer::DragBegin(drag, 0, 0);
  int32_t x = 0;
  for (auto _ : state) {
    x = x == 0 ? 3 : 0;
    viewer::DragMove(f.mesh, drag, f.settings, x, x);
    benchmark::DoNotOptimize(f.mesh.Points.data());
  }
}

// What the viewer's window does for a pointer move of a drag (bench_viewer_drag_qt): the turn about
// both axes by a move of 3 by 2 pixels, back and forth as that benchmark's drag goes, and the frame.
void BM_DragStep(benchmark::State& state) {
  Frame f = Prepared(MeshFor(state.range(0)));
  viewer::DragState drag;
  viewer::DragBegin(drag, 0, 0);
  int32_t step = 0;
  for (auto _ : state) {
    ++step;
    const int32_t along = step % 40 < 20 ? step % 20 : 20 - step % 20;
    viewer::DragMove(f.mesh, drag, f.settings, 3 * along, 2 * along);
    viewer::Pipeline(f.mesh, f.settings, f.view);
    benchmark::DoNotOptimize(f.view.Frame.Pixels.data());
  }
}

// The viewer's optional looks beside the default frame (second argument): 0 the default, 1 shaded
// surfaces, 2 exact visibility (the depth test per pixel), 3 both, 4 perspective, 5 the section cut
// half way up, 6 all of them; a small turn before each frame. Third argument: the workers (0: as the
// frame chooses).
void BM_SurfacesFrameInLook(benchmark::State& state) {
  Frame f = Prepared(MeshFor(state.range(0)));
  const int64_t look = state.range(1);
  f.settings.Shading = look == 1 || look == 3 || look == 6 ? 1 : 0;
  f.settings.DepthBuffer = look == 2 || look == 3 || look == 6 ? 1 : 0;
  f.settings.Perspective = look == 4 || look == 6 ? 1 : 0;
  const viewer::ModelBounds& b = f.mesh.Bounds;
  f.view.Section = viewer::SectionCut{look == 5 || look == 6, (b.MinZ + b.MaxZ) / 2};
  f.view.Scratch.Workers = static_cast<int32_t>(state.range(2));
  viewer::Pipeline(f.mesh, f.settings, f.view);  // the look's work buffers
  TimeFrames(state, f, [&] { viewer::RotateAboutY(f.mesh, 0.02f); });
}

void LookArguments(benchmark::internal::Benchmark* b) {
  for (int64_t mesh : {0, 2})
    for (int64_t workers : {1, 0})
      for (int64_t look = 0; look <= 6; ++look) b->Args({mesh, look, workers});
}

}  // namespace

BENCHMARK(BM_SurfacesFrameInLook)->Apply(LookArguments)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DragStep)->Arg(0)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DragTurn)->Arg(0)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
// Arguments: the mesh as below, the workers. The STL sheet's goals: 45 ms on 7 workers, 150 ms on 2.
BENCHMARK(BM_SurfacesFrameByWorkers)
    ->ArgsProduct({{0, 3, 4}, {1, 2, 4, 7, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Argument: 0 sphere of 1M triangles, 1 sphere of 4M, 2 grid of 1M cube triangles, 3 the 1M-facet
// STL sheet as loaded, 4 the sheet with a point for every corner.
BENCHMARK(BM_SurfacesFrameFromBuildOrder)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SurfacesFrameAfterSmallRotation)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SurfacesFrameUnchanged)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
