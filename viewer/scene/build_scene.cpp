#include "viewer/scene/build_scene.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <limits>
#include <new>
#include <optional>
#include <unordered_map>

#include "common/number_text.h"
#include "viewer/scene/distinct_counter.h"
#include "viewer/scene/gradient_ramp.h"
#include "viewer/scene/large_buffer.h"
#include "viewer/scene/mesh_colors.h"

#if defined(_WIN32)
#define NOMINMAX
#include <windows.h>
#elif defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace viewer {

std::vector<Cube> MakeCubes(const BlockList& blocks, bool skipFirstBlock) {
  std::vector<Cube> cubes;
  cubes.reserve(blocks.Blocks.size());
  for (size_t i = 1; i < blocks.Blocks.size(); ++i) {
    const SceneBlock& b = blocks.Blocks[i];
    if (i == 1 && skipFirstBlock) {
      cubes.push_back(Cube{});
      continue;
    }
    cubes.push_back(Cube{b.X, int64_t{b.X} + b.SizeX, b.Y, int64_t{b.Y} + b.SizeY, b.Z, int64_t{b.Z} + b.SizeZ, b.Color});
  }
  return cubes;
}

SceneGrid MakeGrid(const std::vector<Cube>& cubes) {
  SceneGrid grid;
  for (auto* axis : {&grid.X, &grid.Y, &grid.Z}) axis->reserve(cubes.size() * 2);
  for (const Cube& c : cubes) {
    grid.X.push_back(c.X0), grid.X.push_back(c.X1);
    grid.Y.push_back(c.Y0), grid.Y.push_back(c.Y1);
    grid.Z.push_back(c.Z0), grid.Z.push_back(c.Z1);
  }
  for (auto* axis : {&grid.X, &grid.Y, &grid.Z}) {
    std::sort(axis->begin(), axis->end());
    axis->erase(std::unique(axis->begin(), axis->end()), axis->end());
  }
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
[[maybe_unused]] uint64_t Hash(const Key128& key) { return key.High * 0xC2B2AE3D27D4EB4Full ^ key.Low ^ (key.Low >> 29); }
constexpr Key128 EmptyKey128{~0ull, ~0ull};

// The distinct corners so far: a corner is one grid point in one block colour. When one bit for
// every (colour, grid point) pair costs little beside the mesh, a bitmap counts them: the corners of
// consecutive cells lie a few bits apart, so the count costs no cache misses of its own. Otherwise
// a hash set takes the keys, packed into 64 bits when they fit, else into 128.
class CornerCounter {
 public:
  static uint64_t BitmapBytes(const SceneGrid& grid, int32_t colorCount) {
    double bits = static_cast<double>(grid.X.size()) * static_cast<double>(grid.Y.size()) *
                  static_cast<double>(grid.Z.size()) * static_cast<double>(colorCount);
    return bits < 8.0e18 ? static_cast<uint64_t>(bits / 8) + 8 : std::numeric_limits<uint64_t>::max();
  }

  CornerCounter(const SceneGrid& grid, int32_t colorCount, size_t expected, uint64_t bitmapBudget)
      : nx_(grid.X.size()), ny_(grid.Y.size()), nz_(grid.Z.size()) {
    uint64_t bitmapBytes = BitmapBytes(grid, colorCount);
    if (bitmapBytes <= bitmapBudget) {
      bits_.assign(static_cast<size_t>(bitmapBytes / 8 + 1), 0);
    } else if (bitmapBytes < (uint64_t{1} << 60)) {
      small_.emplace(expected);
    } else {
      large_.emplace(expected);
    }
  }

  void Add(size_t i, size_t j, size_t k, uint32_t color) {
    if (!bits_.empty()) {
      uint64_t bit = ((color * nx_ + i) * ny_ + j) * nz_ + k;
      uint64_t& word = bits_[bit >> 6];
      uint64_t mask = uint64_t{1} << (bit & 63);
      count_ += (word & mask) == 0;
      word |= mask;
    } else if (small_) {
      small_->Add(((color * nx_ + i) * ny_ + j) * nz_ + k);
    } else {
      large_->Add(Key128{(static_cast<uint64_t>(i) << 32) | j, (static_cast<uint64_t>(k) << 32) | color});
    }
  }

  int64_t Count() const { return !bits_.empty() ? count_ : small_ ? small_->Count() : large_->Count(); }

 private:
  uint64_t nx_, ny_, nz_;
  std::vector<uint64_t> bits_;
  int64_t count_ = 0;
  std::optional<DistinctCounter<uint64_t, ~0ull>> small_;
  std::optional<DistinctCounter<Key128, EmptyKey128>> large_;
};

// Per z cell index k (from GridZ[k] to GridZ[k + 1]): the depths and gradient colours of the twelve
// triangles. They depend on the two heights only, so a cell's records are filled without arithmetic.
struct LayerColors {
  std::array<float, 12> Depth{};
  std::array<int32_t, 12> Color{};
};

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
  for (const auto& t : CellTriangles) {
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
  std::vector<Cube> cubes = MakeCubes(blocks, skipFirstBlock);
  SceneGrid grid = MakeGrid(cubes);

  // Count first, so a scene too big for memory is refused before the old mesh is touched.
  BuildResult result;
  std::vector<CubeRanges> ranges;
  ranges.reserve(cubes.size());
  int64_t lattice = 0;  // corner points of all cubes' sub-grids: a bound on the distinct points
  // Colours are numbered in order of first use, for the distinct-corner keys.
  std::unordered_map<int32_t, uint32_t> colorNumbers;
  std::vector<uint32_t> cubeColorNumber(cubes.size(), 0);
  for (size_t c = 0; c < cubes.size(); ++c) {
    ranges.push_back(RangesOf(cubes[c], grid));
    const CubeRanges& r = ranges.back();
    int64_t cells = r.Cells();
    result.Cells = SaturatingAdd(result.Cells, cells);
    if (cells > 0) {
      lattice = SaturatingAdd(lattice, SaturatingMultiply(SaturatingMultiply(r.X.Size() + 1, r.Y.Size() + 1), r.Z.Size() + 1));
      auto number = colorNumbers.try_emplace(cubes[c].Color, static_cast<uint32_t>(colorNumbers.size())).first;
      cubeColorNumber[c] = number->second;
    }
  }
  constexpr int64_t maxCells = std::numeric_limits<int32_t>::max() / 8;
  int64_t recordBytes = SaturatingMultiply(result.Cells, MeshBytesPerCell);
  auto colorCount = static_cast<int32_t>(std::max<size_t>(colorNumbers.size(), 1));
  auto bitmapBudget = static_cast<uint64_t>(options.CornerBitmapBytes >= 0 ? options.CornerBitmapBytes
                                            : std::max<int64_t>(int64_t{64} << 20, recordBytes / 8));
  uint64_t bitmapBytes = CornerCounter::BitmapBytes(grid, colorCount);
  int64_t expectedCorners = std::min(lattice, SaturatingMultiply(result.Cells, 2));
  int64_t counterBytes = bitmapBytes <= bitmapBudget ? static_cast<int64_t>(bitmapBytes)
                                                     : SaturatingMultiply(expectedCorners, 4 * int64_t{sizeof(uint64_t)});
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
    port.ShowMessage("Cubestead", result.Message, common::MessageButtons::Ok, common::MessageIcon::Warning);
    return result;
  }

  // The count said the mesh fits; should the memory still run out, the half-built mesh is dropped.
  try {
    // Free the old mesh before the new one is allocated: only one of them is ever held.
    mesh = Mesh{};
    size_t cellCount = static_cast<size_t>(result.Cells);
    ReserveLarge(mesh.Points, 1 + 8 * cellCount);
    ReserveLarge(mesh.Triangles, 1 + 12 * cellCount);

    // Bounds and depth range are known before any cell is made: a cube with cells spans exactly its
    // own corner values, and a layer's twelve depths lie between its two heights.
    ModelBounds bounds;
    bool anyCell = false;
    std::vector<uint8_t> layerUsed(grid.Z.size(), 0);
    for (size_t c = 0; c < cubes.size(); ++c) {
      if (ranges[c].Cells() == 0) continue;
      const Cube& cube = cubes[c];
      Vec3f low = Corner(cube.X0, cube.Y0, cube.Z0), high = Corner(cube.X1, cube.Y1, cube.Z1);
      if (!anyCell) bounds = {low.x, high.x, low.y, high.y, low.z, high.z};
      bounds.MinX = std::min(bounds.MinX, low.x), bounds.MaxX = std::max(bounds.MaxX, high.x);
      bounds.MinY = std::min(bounds.MinY, low.y), bounds.MaxY = std::max(bounds.MaxY, high.y);
      bounds.MinZ = std::min(bounds.MinZ, low.z), bounds.MaxZ = std::max(bounds.MaxZ, high.z);
      anyCell = true;
      for (size_t k = ranges[c].Z.First; k < ranges[c].Z.Last; ++k) layerUsed[k] = 1;
    }
    mesh.Bounds = bounds;

    std::vector<int32_t> heightColor(grid.Z.size(), 0);
    GradientTable pointRamp(bounds.MaxZ, bounds.MinZ);
    for (size_t k = 0; k < grid.Z.size(); ++k) heightColor[k] = pointRamp(static_cast<float>(grid.Z[k]));

    std::vector<LayerColors> layers(grid.Z.size());
    bool anyDepth = false;
    for (size_t k = 0; k + 1 < grid.Z.size(); ++k) {
      if (!layerUsed[k]) continue;
      float z[9];
      for (int corner = 1; corner <= 8; ++corner) z[corner] = static_cast<float>(grid.Z[corner <= 4 ? k : k + 1]);
      for (size_t t = 0; t < 12; ++t) {
        float depth = MeanDepth(z[CellTriangles[t][0]], z[CellTriangles[t][1]], z[CellTriangles[t][2]]);
        layers[k].Depth[t] = depth;
        if (!anyDepth) mesh.DepthMax = mesh.DepthMin = depth;
        anyDepth = true;
        mesh.DepthMax = std::max(mesh.DepthMax, depth);
        mesh.DepthMin = std::min(mesh.DepthMin, depth);
      }
    }
    GradientTable depthRamp(mesh.DepthMax, mesh.DepthMin);
    for (size_t k = 0; k < layers.size(); ++k) {
      if (!layerUsed[k]) continue;
      for (size_t t = 0; t < 12; ++t) layers[k].Color[t] = depthRamp(layers[k].Depth[t]);
    }

    CornerCounter corners(grid, colorCount, static_cast<size_t>(expectedCorners), bitmapBudget);
    using Clock = std::chrono::steady_clock;
    auto interval = std::chrono::milliseconds(options.ProgressIntervalMs);
    auto lastReport = Clock::now();
    int64_t blockCount = BlockCount(blocks);
    int64_t made = 0;
    auto report = [&] {
      port.SetStatusText(0, SceneStatisticsText(corners.Count(), TriangleCount(mesh), made, blockCount));
    };

    for (size_t c = 0; c < cubes.size(); ++c) {
      const CubeRanges& r = ranges[c];
      if (r.Cells() == 0) continue;
      int32_t color = cubes[c].Color;
      uint32_t colorNumber = cubeColorNumber[c];
      for (size_t i = r.X.First; i < r.X.Last; ++i) {
        float x[2] = {static_cast<float>(grid.X[i]), static_cast<float>(grid.X[i + 1])};
        for (size_t j = r.Y.First; j < r.Y.Last; ++j) {
          float y[2] = {static_cast<float>(grid.Y[j]), static_cast<float>(grid.Y[j + 1])};
          for (size_t k = r.Z.First; k < r.Z.Last; ++k) {
            float z[2] = {static_cast<float>(grid.Z[k]), static_cast<float>(grid.Z[k + 1])};
            int32_t zColor[2] = {heightColor[k], heightColor[k + 1]};
            auto n = static_cast<int32_t>(mesh.Points.size() - 1);
            // Corners c1..c8: (x0 y0) (x1 y0) (x1 y1) (x0 y1) at z0, then the same at z1.
            static constexpr int cornerX[8] = {0, 1, 1, 0, 0, 1, 1, 0};
            static constexpr int cornerY[8] = {0, 0, 1, 1, 0, 0, 1, 1};
            for (int corner = 0; corner < 8; ++corner) {
              int zi = corner < 4 ? 0 : 1;
              MeshPoint p;
              p.Pos = p.Orig = Vec3f{x[cornerX[corner]], y[cornerY[corner]], z[zi]};
              p.BlockColor = color;
              p.GradientColor = zColor[zi];
              mesh.Points.push_back(p);
            }
            const LayerColors& layer = layers[k];
            for (size_t t = 0; t < 12; ++t) {
              MeshTriangle triangle;
              triangle.A = n + CellTriangles[t][0], triangle.B = n + CellTriangles[t][1], triangle.C = n + CellTriangles[t][2];
              triangle.BuildDepth = layer.Depth[t];
              triangle.BlockColor = color;
              triangle.GradientColor = layer.Color[t];
              mesh.Triangles.push_back(triangle);
            }
            // A corner on the cube's low side of an axis may be new; one on a later cell's low side
            // is the high corner of the cell before it in this cube, already counted.
            for (int corner = 0; corner < 8; ++corner) {
              int a = cornerX[corner], b = cornerY[corner], h = corner < 4 ? 0 : 1;
              if ((a == 1 || i == r.X.First) && (b == 1 || j == r.Y.First) && (h == 1 || k == r.Z.First)) {
                corners.Add(i + a, j + b, k + h, colorNumber);
              }
            }
            if ((made & 255) == 0 && Clock::now() - lastReport >= interval) {
              report();
              lastReport = Clock::now();
            }
            ++made;
          }
        }
      }
    }
    if (made > 0) {
      --made;  // the last progress text counts the cells before the last one, as every progress text does
      report();
      ++made;
    }
    mesh.BlocksExt = made;
    mesh.UniquePointCount = corners.Count();
  } catch (const std::bad_alloc&) {
    mesh = Mesh{};
    result.Message = "Not enough memory for the " + std::to_string(result.Cells) + " grid cells of this scene (" +
                     GigabyteText(result.BytesNeeded) + "). The picture is empty.";
    port.ShowMessage("Cubestead", result.Message, common::MessageButtons::Ok, common::MessageIcon::Warning);
    return result;
  }
  result.Built = true;
  return result;
}

}  // namespace viewer
