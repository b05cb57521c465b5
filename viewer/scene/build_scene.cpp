#include "viewer/scene/build_scene.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <unordered_map>
#include <utility>

#include "common/number_text.h"
#include "viewer/scene/distinct_counter.h"
#include "viewer/scene/gradient_ramp.h"
#include "viewer/scene/large_buffer.h"
#include "viewer/scene/mesh_colors.h"
#include "viewer/threads/parallel.h"
#include "viewer/threads/worker_count.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace viewer {

namespace {

// Block i's cube (numbered from 1); with skipFirstBlock, block 1's sits at the origin in colour 0.
Cube CubeOf(const BlockList& blocks, size_t i, bool skipFirstBlock) {
  if (i == 1 && skipFirstBlock) return Cube{};
  const SceneBlock& b = blocks.Blocks[i];
  return Cube{b.X, int64_t{b.X} + b.SizeX, b.Y, int64_t{b.Y} + b.SizeY, b.Z, int64_t{b.Z} + b.SizeZ, b.Color};
}

// Adds the corner values of a cube to the grid's axes, not yet sorted.
void AddCorners(SceneGrid& grid, const Cube& c) {
  grid.X.push_back(c.X0), grid.X.push_back(c.X1);
  grid.Y.push_back(c.Y0), grid.Y.push_back(c.Y1);
  grid.Z.push_back(c.Z0), grid.Z.push_back(c.Z1);
}

void SortAxes(SceneGrid& grid) {
  for (auto* axis : {&grid.X, &grid.Y, &grid.Z}) {
    std::sort(axis->begin(), axis->end());
    axis->erase(std::unique(axis->begin(), axis->end()), axis->end());
  }
}

}  // namespace

std::vector<Cube> MakeCubes(const BlockList& blocks, bool skipFirstBlock) {
  std::vector<Cube> cubes;
  cubes.reserve(blocks.Blocks.size());
  for (size_t i = 1; i < blocks.Blocks.size(); ++i) cubes.push_back(CubeOf(blocks, i, skipFirstBlock));
  return cubes;
}

SceneGrid MakeGrid(const std::vector<Cube>& cubes) {
  SceneGrid grid;
  for (auto* axis : {&grid.X, &grid.Y, &grid.Z}) axis->reserve(cubes.size() * 2);
  for (const Cube& c : cubes) AddCorners(grid, c);
  SortAxes(grid);
  return grid;
}

SceneGrid MakeGrid(const BlockList& blocks, bool skipFirstBlock, std::vector<Cube>& solid) {
  SceneGrid grid;
  solid.clear();
  Cube previous;
  for (size_t i = 1; i < blocks.Blocks.size(); ++i) {
    const Cube c = CubeOf(blocks, i, skipFirstBlock);
    // A cell needs a size on every axis, whose ends are then grid values with at least one cell
    // between them; a cube without one makes no cell and only adds its corner values. A run of
    // equal cubes (the empty lines of a file) adds them once.
    if (c.X0 < c.X1 && c.Y0 < c.Y1 && c.Z0 < c.Z1) solid.push_back(c);
    if (i > 1 && c == previous) continue;
    AddCorners(grid, c);
    previous = c;
  }
  SortAxes(grid);
  return grid;
}

namespace {

// The grid indices i with low <= axis[i] < high: [first, last). Both ends are grid values.
struct IndexRange {
  size_t First = 0, Last = 0;
  int64_t Size() const { return static_cast<int64_t>(Last - First); }
};

IndexRange RangeOf(const std::vector<int64_t>& axis, int64_t low, int64_t high) {
  if (high <= low) return {};
  auto first = std::lower_bound(axis.begin(), axis.end(), low);
  auto last = std::lower_bound(first, axis.end(), high);
  return {static_cast<size_t>(first - axis.begin()), static_cast<size_t>(last - axis.begin())};
}

struct CubeRanges {
  IndexRange X, Y, Z;
  int64_t Cells() const;
};

int64_t SaturatingMultiply(int64_t a, int64_t b) {
  constexpr int64_t max = std::numeric_limits<int64_t>::max();
  if (a == 0 || b == 0) return 0;
  return a > max / b ? max : a * b;
}

int64_t CubeRanges::Cells() const { return SaturatingMultiply(SaturatingMultiply(X.Size(), Y.Size()), Z.Size()); }

CubeRanges RangesOf(const Cube& c, const SceneGrid& grid) {
  return {RangeOf(grid.X, c.X0, c.X1), RangeOf(grid.Y, c.Y0, c.Y1), RangeOf(grid.Z, c.Z0, c.Z1)};
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
  constexpr int64_t max = std::numeric_limits<int64_t>::max();
  return a > max - b ? max : a + b;
}

Vec3f Corner(int64_t x, int64_t y, int64_t z) {
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

int64_t MeshBytes(const Mesh& mesh) {
  return static_cast<int64_t>((mesh.Points.capacity() + mesh.SortedPoints.capacity()) * sizeof(MeshPoint) +
                              mesh.Triangles.capacity() * sizeof(MeshTriangle));
}

std::string GigabyteText(int64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f GB", static_cast<double>(bytes) / 1e9);
  return text;
}

struct Key128 {
  uint64_t High = 0, Low = 0;
  bool operator==(const Key128&) const = default;
};
uint64_t Hash(const Key128& key) { return key.High * 0xC2B2AE3D27D4EB4Full ^ key.Low ^ (key.Low >> 29); }
constexpr Key128 kEmptyKey128{~0ull, ~0ull};

// Whether an old array's storage is kept for count elements: when it can hold them with at most a
// quarter more, so a mesh never holds much more memory than its records. A rebuild of the same
// scene (SkipFirstBlock switched, the file loaded again) then writes memory the program already
// has, which costs a fraction of fresh pages.
template <typename T>
bool Reusable(const MeshArray<T>& array, size_t count) {
  return array.capacity() >= count && array.capacity() - count <= count / 4;
}

// Sizes an array to count elements left for the bands to write, in its own storage when that is
// Reusable. A new array's pages are not touched here: each band's thread faults in the pages it
// writes, so the kernel's zeroing of them runs in parallel too, and no thread writes the memory twice.
template <typename T>
void SizeUnwritten(MeshArray<T>& array, size_t count) {
  if (Reusable(array, count)) {
    if (array.size() > count) array.resize(count);
    while (array.size() < count) array.emplace_back(Unwritten{});
    return;
  }
  array = MeshArray<T>();
  array = MeshArray<T>(UnwrittenRun(0), UnwrittenRun(static_cast<std::ptrdiff_t>(count)));
}

// One axis of the grid as the mesh holds it. Beyond 2^24 not every integer is a 32-bit float, so two
// grid values can become one coordinate; the corner keys go by the number of the distinct float, so
// such corners are one point, as they are in the mesh.
struct AxisValues {
  std::vector<float> Value;      // per grid index
  std::vector<uint32_t> Number;  // per grid index: which distinct float it is, ascending from 0
  uint64_t Distinct = 0;
};

AxisValues ValuesOf(const std::vector<int64_t>& axis) {
  AxisValues values;
  values.Value.reserve(axis.size());
  values.Number.reserve(axis.size());
  for (int64_t v : axis) {
    float f = static_cast<float>(v);
    if (values.Value.empty() || f != values.Value.back()) ++values.Distinct;
    values.Value.push_back(f);
    values.Number.push_back(static_cast<uint32_t>(values.Distinct - 1));
  }
  return values;
}

// The distinct corners: a corner is one point position in one block colour. All bands add to one set,
// and an Add returns true for exactly one of the corners that are alike, whichever band gets there
// first, so the bands' counts add up to the distinct count. When one bit for every (colour, position)
// pair costs little beside the mesh, a bitmap holds them: the corners of consecutive cells lie a few
// bits apart, so the count costs no cache misses of its own. Otherwise a hash set takes the keys,
// packed into 64 bits when they fit, else into 128.
class CornerSet {
 public:
  // Every (colour, position) pair; saturates near 2^64.
  static double KeySpace(const AxisValues& x, const AxisValues& y, const AxisValues& z, int32_t colorCount) {
    return static_cast<double>(x.Distinct) * static_cast<double>(y.Distinct) * static_cast<double>(z.Distinct) *
           static_cast<double>(colorCount);
  }
  static uint64_t BitmapBytes(double keySpace) {
    return keySpace < 8.0e18 ? static_cast<uint64_t>(keySpace / 8) + 16 : std::numeric_limits<uint64_t>::max();
  }
  static bool Packs(double keySpace) { return keySpace < 9.0e18; }

  // mostDistinct bounds the distinct corners; expected is a guess at them for the 128-bit set.
  CornerSet(const AxisValues& x, const AxisValues& y, const AxisValues& z, int32_t colorCount, size_t mostDistinct,
            size_t expected, uint64_t bitmapBudget)
      : nx_(x.Distinct), ny_(y.Distinct), nz_(z.Distinct) {
    double keySpace = KeySpace(x, y, z, colorCount);
    uint64_t bitmapBytes = BitmapBytes(keySpace);
    if (bitmapBytes <= bitmapBudget) {
      bits_ = ZeroedWords(static_cast<size_t>(bitmapBytes / 8));
    } else if (Packs(keySpace)) {
      packed_.emplace(mostDistinct);
    } else {
      wide_.emplace(expected);
    }
  }

  // The memory the set takes for a scene, as the constructor chooses.
  static int64_t BytesFor(double keySpace, size_t mostDistinct, size_t expected, uint64_t bitmapBudget) {
    uint64_t bitmapBytes = BitmapBytes(keySpace);
    if (bitmapBytes <= bitmapBudget) return static_cast<int64_t>(bitmapBytes);
    if (Packs(keySpace)) return SharedDistinctCounter::BytesFor(mostDistinct);
    return SaturatingMultiply(static_cast<int64_t>(expected), 4 * int64_t{sizeof(Key128)});
  }

  // True when the corner at float numbers (x, y, z) in colour number color is new.
  bool Add(uint64_t x, uint64_t y, uint64_t z, uint32_t color) {
    if (bits_) {
      uint64_t bit = ((color * nx_ + x) * ny_ + y) * nz_ + z;
      std::atomic_ref<uint64_t> word(bits_[bit >> 6]);
      uint64_t mask = uint64_t{1} << (bit & 63);
      // Most corners are already there: a plain read spares them the locked write.
      if ((word.load(std::memory_order_relaxed) & mask) != 0) return false;
      return (word.fetch_or(mask, std::memory_order_relaxed) & mask) == 0;
    }
    if (packed_) return packed_->Add(((color * nx_ + x) * ny_ + y) * nz_ + z);
    return wide_->Add(Key128{(x << 32) | y, (z << 32) | color});
  }

 private:
  uint64_t nx_, ny_, nz_;
  ZeroedWordArray bits_;
  std::optional<SharedDistinctCounter> packed_;
  std::optional<ShardedDistinctCounter<Key128, kEmptyKey128>> wide_;
};

// Per z cell index k (from GridZ[k] to GridZ[k + 1]): the depths and gradient colours of the twelve
// triangles. They depend on the two heights only, so a cell's records are filled without arithmetic.
struct LayerColors {
  std::array<float, 12> Depth{};
  std::array<int32_t, 12> Color{};
};

// What the bands read, made before any cell: the cubes with their index ranges and the number of
// their first cell, the grid as floats, and the colours by height and by layer.
struct CellPlan {
  const std::vector<Cube>* Cubes = nullptr;
  std::vector<CubeRanges> Ranges;
  std::vector<int64_t> FirstCell;  // per cube, and one more: the total
  std::vector<uint32_t> ColorNumber;
  AxisValues X, Y, Z;
  std::vector<int32_t> HeightColor;
  std::vector<LayerColors> Layers;
};

// How far one band has come, read by the calling thread for the progress text. Each on its own
// cache line, so a band's updates do not slow the others.
struct alignas(64) BandProgress {
  std::atomic<int64_t> Cells{0};
  std::atomic<int64_t> Corners{0};  // distinct corners this band found first
};

// Writes cells from .. to - 1 (numbered over all cubes in order) into their own slots: cell g has
// points 8g + 1 .. 8g + 8 and triangles 12g + 1 .. 12g + 12, so the bands never share a record.
// tick() is called every few hundred cells, after the band's progress is published.
template <typename Tick>
void MakeCells(const CellPlan& plan, int64_t from, int64_t to, MeshPoint* points, MeshTriangle* triangles,
               CornerSet& corners, BandProgress& progress, const Tick& tick) {
  if (from >= to) return;
  // The last cube whose first cell is at or before from: the one that holds it (cubes without cells
  // share their first cell with the next cube).
  size_t c = static_cast<size_t>(std::upper_bound(plan.FirstCell.begin(), plan.FirstCell.end(), from) -
                                 plan.FirstCell.begin()) -
             1;
  // Corners c1..c8: (x0 y0) (x1 y0) (x1 y1) (x0 y1) at z0, then the same at z1.
  static constexpr int cornerX[8] = {0, 1, 1, 0, 0, 1, 1, 0};
  static constexpr int cornerY[8] = {0, 0, 1, 1, 0, 0, 1, 1};
  int64_t found = 0;
  int64_t g = from;
  for (; g < to; ++c) {
    int64_t cubeEnd = std::min(to, plan.FirstCell[c + 1]);
    if (g >= cubeEnd) continue;
    const CubeRanges& r = plan.Ranges[c];
    int64_t local = g - plan.FirstCell[c];
    int64_t columns = r.Z.Size(), slices = r.Y.Size() * columns;
    size_t i = r.X.First + static_cast<size_t>(local / slices);
    size_t j = r.Y.First + static_cast<size_t>(local % slices / columns);
    size_t k = r.Z.First + static_cast<size_t>(local % columns);
    int32_t color = (*plan.Cubes)[c].Color;
    uint32_t colorNumber = plan.ColorNumber[c];
    for (; g < cubeEnd; ++g) {
      float x[2] = {plan.X.Value[i], plan.X.Value[i + 1]};
      float y[2] = {plan.Y.Value[j], plan.Y.Value[j + 1]};
      float z[2] = {plan.Z.Value[k], plan.Z.Value[k + 1]};
      int32_t zColor[2] = {plan.HeightColor[k], plan.HeightColor[k + 1]};
      MeshPoint* p = points + 1 + 8 * g;
      for (int corner = 0; corner < 8; ++corner) {
        int zi = corner < 4 ? 0 : 1;
        Vec3f at{x[cornerX[corner]], y[cornerY[corner]], z[zi]};
        std::construct_at(p + corner, MeshPoint{at, at, Vec2f{}, color, zColor[zi]});
      }
      auto n = static_cast<int32_t>(8 * g);
      const LayerColors& layer = plan.Layers[k];
      MeshTriangle* t = triangles + 1 + 12 * g;
      for (size_t q = 0; q < 12; ++q) {
        std::construct_at(t + q, MeshTriangle{n + kCellTriangles[q][0], n + kCellTriangles[q][1],
                                              n + kCellTriangles[q][2], layer.Depth[q], color, layer.Color[q], 0.0f});
      }
      // A corner on the cube's low side of an axis may be new; one on a later cell's low side is the
      // high corner of the cell before it in this cube, which adds it (in whichever band).
      for (int corner = 0; corner < 8; ++corner) {
        int a = cornerX[corner], b = cornerY[corner], h = corner < 4 ? 0 : 1;
        if ((a == 1 || i == r.X.First) && (b == 1 || j == r.Y.First) && (h == 1 || k == r.Z.First)) {
          found += corners.Add(plan.X.Number[i + a], plan.Y.Number[j + b], plan.Z.Number[k + h], colorNumber);
        }
      }
      if (++k == r.Z.Last) {
        k = r.Z.First;
        if (++j == r.Y.Last) j = r.Y.First, ++i;
      }
      if (((g - from) & 511) == 511) {
        progress.Cells.store(g + 1 - from, std::memory_order_relaxed);
        progress.Corners.store(found, std::memory_order_relaxed);
        tick();
      }
    }
  }
  progress.Cells.store(to - from, std::memory_order_relaxed);
  progress.Corners.store(found, std::memory_order_relaxed);
}

// The bands for a build of cells: one per thread asked for (at most one per cell), or as many as the
// viewer's work may use, none under a size where starting a thread costs more than it saves.
unsigned BandCount(int64_t cells, int32_t threads) {
  constexpr uint64_t leastCellsPerBand = 16384;
  return static_cast<unsigned>(
      WorkersFor(static_cast<uint64_t>(std::max<int64_t>(cells, 0)), leastCellsPerBand, threads));
}

}  // namespace

int64_t CountCells(const std::vector<Cube>& cubes, const SceneGrid& grid) {
  int64_t cells = 0;
  for (const Cube& c : cubes) cells = SaturatingAdd(cells, RangesOf(c, grid).Cells());
  return cells;
}

void CreatePoints(Mesh& mesh, const std::array<Vec3f, 8>& corners, int32_t color) {
  auto n = static_cast<int32_t>(mesh.Points.size() - 1);
  for (const Vec3f& c : corners) {
    MeshPoint p;
    p.Pos = p.Orig = c;
    p.BlockColor = color;
    mesh.Points.push_back(p);
  }
  for (const auto& t : kCellTriangles) {
    MeshTriangle triangle;
    triangle.A = n + t[0], triangle.B = n + t[1], triangle.C = n + t[2];
    triangle.BlockColor = color;
    mesh.Triangles.push_back(triangle);
  }
}

int64_t AvailableMemoryBytes() {
#if defined(_WIN32)
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (GlobalMemoryStatusEx(&status)) return static_cast<int64_t>(status.ullAvailPhys);
  return -1;
#else
#if defined(__linux__)
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  int64_t kilobytes = 0;
  std::string unit;
  while (meminfo >> key >> kilobytes >> unit) {
    if (key == "MemAvailable:") return kilobytes * 1024;
  }
#endif
#if defined(_SC_PHYS_PAGES) && defined(_SC_PAGE_SIZE)
  long pages = sysconf(_SC_PHYS_PAGES);
  long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages > 0 && pageSize > 0) return static_cast<int64_t>(pages) * pageSize;
#endif
  return -1;
#endif
}
BuildResult BuildScene(const BlockList& blocks, bool skipFirstBlock, Mesh& mesh, common::UiPort& port,
                       const BuildOptions& options) {
  std::vector<Cube> cubes;  // those that make cells; the others change nothing but the grid
  SceneGrid grid = MakeGrid(blocks, skipFirstBlock, cubes);

  // Count first, so a scene too big for memory is refused before the old mesh is touched.
  BuildResult result;
  CellPlan plan;
  plan.Cubes = &cubes;
  plan.Ranges.reserve(cubes.size());
  plan.FirstCell.reserve(cubes.size() + 1);
  plan.ColorNumber.assign(cubes.size(), 0);
  int64_t lattice = 0;  // corner points of all cubes' sub-grids: a bound on the distinct points
  // Colours are numbered in order of first use, for the distinct-corner keys.
  std::unordered_map<int32_t, uint32_t> colorNumbers;
  for (size_t c = 0; c < cubes.size(); ++c) {
    plan.Ranges.push_back(RangesOf(cubes[c], grid));
    plan.FirstCell.push_back(result.Cells);
    const CubeRanges& r = plan.Ranges.back();
    int64_t cells = r.Cells();
    result.Cells = SaturatingAdd(result.Cells, cells);
    if (cells > 0) {
      lattice = SaturatingAdd(lattice,
                              SaturatingMultiply(SaturatingMultiply(r.X.Size() + 1, r.Y.Size() + 1), r.Z.Size() + 1));
      auto number = colorNumbers.try_emplace(cubes[c].Color, static_cast<uint32_t>(colorNumbers.size())).first;
      plan.ColorNumber[c] = number->second;
    }
  }
  plan.FirstCell.push_back(result.Cells);
  plan.X = ValuesOf(grid.X), plan.Y = ValuesOf(grid.Y), plan.Z = ValuesOf(grid.Z);

  constexpr int64_t maxCells = std::numeric_limits<int32_t>::max() / 8;
  int64_t recordBytes = SaturatingMultiply(result.Cells, kMeshBytesPerCell);
  auto colorCount = static_cast<int32_t>(std::max<size_t>(colorNumbers.size(), 1));
  auto bitmapBudget =
      static_cast<uint64_t>(options.CornerBitmapBytes >= 0 ? options.CornerBitmapBytes
                                                           : std::max<int64_t>(int64_t{64} << 20, recordBytes / 8));
  double keySpace = CornerSet::KeySpace(plan.X, plan.Y, plan.Z, colorCount);
  // Each cell adds at most eight new corners.
  int64_t mostCorners = std::min(lattice, SaturatingMultiply(result.Cells, 8));
  int64_t expectedCorners = std::min(lattice, SaturatingMultiply(result.Cells, 2));
  int64_t counterBytes =
      CornerSet::BytesFor(keySpace, static_cast<size_t>(std::min<int64_t>(mostCorners, maxCells * 8)),
                          static_cast<size_t>(std::min<int64_t>(expectedCorners, maxCells * 8)), bitmapBudget);
  result.BytesNeeded = SaturatingAdd(recordBytes, counterBytes);
  int64_t limit = options.MemoryLimitBytes;
  if (limit < 0) {
    int64_t available = AvailableMemoryBytes();
    limit = available < 0 ? std::numeric_limits<int64_t>::max() : SaturatingAdd(available, MeshBytes(mesh));
  }
  if (result.Cells > maxCells || result.BytesNeeded > limit) {
    result.Message = "This scene makes " + std::to_string(result.Cells) + " grid cells, whose mesh would need about " +
                     GigabyteText(result.BytesNeeded) + " of memory";
    result.Message += result.Cells > maxCells ? " and more points than a mesh can hold."
                                              : "; only " + GigabyteText(limit) + " can be had.";
    result.Message += " The scene is not built; the previous picture stays.";
    return result;
  }

  // The count said the mesh fits; should the memory still run out, the half-built mesh is dropped.
  try {
    // Only one mesh is ever held: the old arrays are reused, or freed before any new one is made.
    auto cellCount = static_cast<size_t>(result.Cells);
    size_t pointCount = 1 + 8 * cellCount, triangleCount = 1 + 12 * cellCount;
    MeshPoints pointArray = std::move(mesh.Points);
    MeshTriangles triangleArray = std::move(mesh.Triangles);
    mesh = Mesh{};
    if (!Reusable(pointArray, pointCount)) pointArray = MeshPoints();
    if (!Reusable(triangleArray, triangleCount)) triangleArray = MeshTriangles();
    SizeUnwritten(pointArray, pointCount);
    SizeUnwritten(triangleArray, triangleCount);
    // Slot 0 of each array is an unused record like every mesh's; the bands write all others.
    std::construct_at(pointArray.data());
    std::construct_at(triangleArray.data());
    mesh.Points = std::move(pointArray);
    mesh.Triangles = std::move(triangleArray);

    // Bounds and depth range are known before any cell is made: a cube with cells spans exactly its
    // own corner values, and a layer's twelve depths lie between its two heights.
    ModelBounds bounds;
    bool anyCell = false;
    std::vector<uint8_t> layerUsed(grid.Z.size(), 0);
    for (size_t c = 0; c < cubes.size(); ++c) {
      if (plan.Ranges[c].Cells() == 0) continue;
      const Cube& cube = cubes[c];
      Vec3f low = Corner(cube.X0, cube.Y0, cube.Z0), high = Corner(cube.X1, cube.Y1, cube.Z1);
      if (!anyCell) bounds = {low.x, high.x, low.y, high.y, low.z, high.z};
      bounds.MinX = std::min(bounds.MinX, low.x), bounds.MaxX = std::max(bounds.MaxX, high.x);
      bounds.MinY = std::min(bounds.MinY, low.y), bounds.MaxY = std::max(bounds.MaxY, high.y);
      bounds.MinZ = std::min(bounds.MinZ, low.z), bounds.MaxZ = std::max(bounds.MaxZ, high.z);
      anyCell = true;
      for (size_t k = plan.Ranges[c].Z.First; k < plan.Ranges[c].Z.Last; ++k) layerUsed[k] = 1;
    }
    mesh.Bounds = bounds;

    plan.HeightColor.assign(grid.Z.size(), 0);
    GradientTable pointRamp(bounds.MaxZ, bounds.MinZ);
    for (size_t k = 0; k < grid.Z.size(); ++k) plan.HeightColor[k] = pointRamp(plan.Z.Value[k]);

    plan.Layers.assign(grid.Z.size(), LayerColors{});
    bool anyDepth = false;
    for (size_t k = 0; k + 1 < grid.Z.size(); ++k) {
      if (!layerUsed[k]) continue;
      float z[9];
      for (int corner = 1; corner <= 8; ++corner) z[corner] = plan.Z.Value[corner <= 4 ? k : k + 1];
      for (size_t t = 0; t < 12; ++t) {
        float depth = MeanDepth(z[kCellTriangles[t][0]], z[kCellTriangles[t][1]], z[kCellTriangles[t][2]]);
        plan.Layers[k].Depth[t] = depth;
        if (!anyDepth) mesh.DepthMax = mesh.DepthMin = depth;
        anyDepth = true;
        mesh.DepthMax = std::max(mesh.DepthMax, depth);
        mesh.DepthMin = std::min(mesh.DepthMin, depth);
      }
    }
    GradientTable depthRamp(mesh.DepthMax, mesh.DepthMin);
    for (size_t k = 0; k < plan.Layers.size(); ++k) {
      if (!layerUsed[k]) continue;
      for (size_t t = 0; t < 12; ++t) plan.Layers[k].Color[t] = depthRamp(plan.Layers[k].Depth[t]);
    }

    CornerSet corners(plan.X, plan.Y, plan.Z, colorCount, static_cast<size_t>(mostCorners),
                      static_cast<size_t>(expectedCorners), bitmapBudget);
    unsigned bands = BandCount(result.Cells, options.Threads);
    std::unique_ptr<BandProgress[]> progress(new BandProgress[bands]);

    // The progress text: the cells all bands have made and the distinct corners they found, which
    // only grow. Like the text after every cell of a plain build, it counts the triangles of the
    // cells made and BlocksExt as the cells before the latest one.
    auto interval = std::chrono::milliseconds(std::max(options.ProgressIntervalMs, 0));
    int64_t blockCount = BlockCount(blocks);
    int64_t shownCells = 0;
    auto report = [&] {
      int64_t made = 0, found = 0;
      for (unsigned b = 0; b < bands; ++b) {
        made += progress[b].Cells.load(std::memory_order_relaxed);
        found += progress[b].Corners.load(std::memory_order_relaxed);
      }
      if (made == 0 || made == shownCells) return;
      shownCells = made;
      port.SetStatusText(0, SceneStatisticsText(found, 12 * made, made - 1, blockCount, &port));
    };
    // Share 0 runs on the calling thread and ticks as it goes; then the calling thread ticks while
    // it waits for the others.
    ProgressTick progressTick(interval, report);
    MeshPoint* points = mesh.Points.data();
    MeshTriangle* triangles = mesh.Triangles.data();
    RunSplit(
        static_cast<int32_t>(bands),
        [&](int32_t b) {
          const auto from =
              static_cast<int64_t>(ShareBegin(static_cast<size_t>(result.Cells), b, static_cast<int32_t>(bands)));
          const auto to =
              static_cast<int64_t>(ShareBegin(static_cast<size_t>(result.Cells), b + 1, static_cast<int32_t>(bands)));
          MakeCells(plan, from, to, points, triangles, corners, progress[static_cast<size_t>(b)],
                    [&] { progressTick.Poll(); });
        },
        &progressTick);

    int64_t distinct = 0;
    for (unsigned b = 0; b < bands; ++b) distinct += progress[b].Corners.load(std::memory_order_relaxed);
    if (result.Cells > 0) {
      port.SetStatusText(0, SceneStatisticsText(distinct, 12 * result.Cells, result.Cells - 1, blockCount, &port));
    }
    mesh.BlocksExt = result.Cells;
    mesh.UniquePointCount = distinct;
  } catch (const std::bad_alloc&) {
    mesh = Mesh{};
    result.Message = "Not enough memory for the " + std::to_string(result.Cells) + " grid cells of this scene (" +
                     GigabyteText(result.BytesNeeded) + "). The picture is empty.";
    return result;
  }
  result.Built = true;
  return result;
}

}  // namespace viewer
