#include "viewer/scene/build_scene.h"

#include <algorithm>
#include <atomic>
#include <bit>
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
#include <thread>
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
// such corners are one point, as they are equal in every field.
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

// A point of the mesh as a key: its position as the distinct floats of the three axes and its block
// colour by number. Two corners with one key are equal in every field of the point they make (the
// gradient colour follows from the height).
struct LatticeKey {
  uint64_t High = 0;  // x number << 32 | y number
  uint64_t Low = 0;   // z number << 32 | colour number
};

// The latest place in the cell sequence of every distinct corner key, filled by several threads at
// once without locks: open addressing over a fixed number of slots (half again as many as the keys
// that can come), a slot claimed by a compare-and-swap of its first word. Insert gives the key's slot,
// whichever thread claimed it, and leaves there the latest place any thread gave for the key, so the
// table's contents do not depend on how the threads interleave.
class LastCornerTable {
 public:
  // The slots are zeroed by as many threads as there are bands. Memory fresh from the system reads
  // as zeros already, but a slot read before it is written maps the shared zero page, and the write
  // after it then stops every thread of the process to flush the page's old mapping: that cost more
  // than the zeroing.
  LastCornerTable(size_t mostKeys, int32_t bands)
      : size_(SlotsFor(mostKeys)), words_(std::make_unique_for_overwrite<uint64_t[]>(3 * size_)) {
    RunSplit(bands, [&](int32_t b) {
      const size_t from = ShareBegin(3 * size_, b, bands), to = ShareBegin(3 * size_, b + 1, bands);
      std::fill(words_.get() + from, words_.get() + to, uint64_t{0});
    });
  }

  static size_t SlotsFor(size_t mostKeys) { return std::max<size_t>(16, mostKeys + mostKeys / 2 + 1); }
  static int64_t BytesFor(size_t mostKeys) { return static_cast<int64_t>(SlotsFor(mostKeys) * 3 * sizeof(uint64_t)); }

  // place < 2^32. Each slot is three words: the key's High + 1 (0 empty, kClaiming while the key is
  // being written), its Low, and the latest place.
  uint32_t Insert(const LatticeKey& key, uint64_t place) {
    const uint64_t high = key.High + 1;
    // The corners of one column (x, y and colour alike) go to neighbouring slots, in the order of
    // their heights, and the columns are spread over the table: a cube's lattice, visited z
    // innermost, then costs a cache miss per column, not per corner.
    uint64_t h = key.High * 0x9E3779B97F4A7C15ull + (key.Low & 0xFFFFFFFFu);
    h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDull;
    h = (h ^ (h >> 33)) * 0xC4CEB9FE1A85EC53ull;
    size_t slot = static_cast<size_t>(((h ^ (h >> 33)) % size_ + (key.Low >> 32)) % size_);
    while (true) {
      uint64_t* words = &words_[3 * slot];
      std::atomic_ref<uint64_t> first(words[0]);
      uint64_t held = first.load(std::memory_order_acquire);
      if (held == 0) {
        if (first.compare_exchange_strong(held, kClaiming, std::memory_order_acquire)) {
          std::atomic_ref<uint64_t>(words[1]).store(key.Low, std::memory_order_relaxed);
          std::atomic_ref<uint64_t>(words[2]).store(place, std::memory_order_relaxed);
          first.store(high, std::memory_order_release);
          return static_cast<uint32_t>(slot);
        }
      }
      // Another thread is writing a key here: it is a few stores from done.
      for (int spins = 0; held == kClaiming; ++spins) {
        if (spins > 64) std::this_thread::yield();
        held = first.load(std::memory_order_acquire);
      }
      if (held == high && std::atomic_ref<uint64_t>(words[1]).load(std::memory_order_relaxed) == key.Low) {
        std::atomic_ref<uint64_t> latest(words[2]);
        uint64_t seen = latest.load(std::memory_order_relaxed);
        while (seen < place && !latest.compare_exchange_weak(seen, place, std::memory_order_relaxed)) {
        }
        return static_cast<uint32_t>(slot);
      }
      if (++slot == size_) slot = 0;
    }
  }

  size_t Size() const { return size_; }
  bool Used(size_t slot) const { return words_[3 * slot] != 0; }
  uint64_t Last(size_t slot) const { return words_[3 * slot + 2]; }

 private:
  static constexpr uint64_t kClaiming = ~uint64_t{0};
  size_t size_;
  std::unique_ptr<uint64_t[]> words_;
};

// One bit for every place in the cell sequence (8 per cell, corner c1 first): set where a distinct
// point occurs for the last time. A point's number is 1 + the set bits before its place.
class LastPlaces {
 public:
  explicit LastPlaces(uint64_t places)
      : words_(static_cast<size_t>((places + 63) / 64)), bits_(ZeroedWords(words_)), before_(words_) {}

  static int64_t BytesFor(uint64_t places) { return static_cast<int64_t>((places + 63) / 64 * 12); }

  void Set(uint64_t place) {
    std::atomic_ref<uint64_t>(bits_[place >> 6]).fetch_or(uint64_t{1} << (place & 63), std::memory_order_relaxed);
  }

  // Once every bit is set: the set bits before each word, with one band of words per thread.
  void Count(int32_t bandCount) {
    const auto bands = static_cast<unsigned>(bandCount);
    std::vector<uint64_t> bandTotal(bands + 1, 0);
    auto band = [&](unsigned b) {
      return std::pair{ShareBegin(words_, static_cast<int32_t>(b), static_cast<int32_t>(bands)),
                       ShareBegin(words_, static_cast<int32_t>(b) + 1, static_cast<int32_t>(bands))};
    };
    RunSplit(static_cast<int32_t>(bands), [&](int32_t b) {
      auto [from, to] = band(static_cast<unsigned>(b));
      uint64_t total = 0;
      for (size_t w = from; w < to; ++w) total += static_cast<uint64_t>(std::popcount(bits_[w]));
      bandTotal[static_cast<size_t>(b) + 1] = total;
    });
    for (unsigned b = 0; b < bands; ++b) bandTotal[b + 1] += bandTotal[b];
    total_ = bandTotal[bands];
    RunSplit(static_cast<int32_t>(bands), [&](int32_t b) {
      auto [from, to] = band(static_cast<unsigned>(b));
      auto running = static_cast<uint32_t>(bandTotal[static_cast<size_t>(b)]);
      for (size_t w = from; w < to; ++w) {
        before_[w] = running;
        running += static_cast<uint32_t>(std::popcount(bits_[w]));
      }
    });
  }

  uint64_t Total() const { return total_; }
  // The number, from 1, of the point whose last place this is.
  int32_t Number(uint64_t place) const {
    uint64_t below = bits_[place >> 6] & ((uint64_t{1} << (place & 63)) - 1);
    return static_cast<int32_t>(1 + before_[place >> 6] + static_cast<uint32_t>(std::popcount(below)));
  }

 private:
  size_t words_;
  ZeroedWordArray bits_;
  std::vector<uint32_t> before_;
  uint64_t total_ = 0;
};

// Per z cell index k (from GridZ[k] to GridZ[k + 1]): the depths and gradient colours of the twelve
// triangles. They depend on the two heights only, so a cell's records are filled without arithmetic.
struct LayerColors {
  std::array<float, 12> Depth{};
  std::array<int32_t, 12> Color{};
};

// What the bands read, made before any cell: the cubes with their index ranges, the number of their
// first cell and of their first lattice corner, the grid as floats, and the colours by height and by
// layer. A cube's lattice is the grid corners of its cells, (Sx + 1) x (Sy + 1) x (Sz + 1) for Sx x Sy
// x Sz cells, numbered as its cells are, x outermost and z innermost.
struct CellPlan {
  const std::vector<Cube>* Cubes = nullptr;
  std::vector<CubeRanges> Ranges;
  std::vector<int64_t> FirstCell;    // per cube, and one more: the total
  std::vector<int64_t> FirstCorner;  // per cube, and one more: the total
  std::vector<uint32_t> ColorNumber;
  AxisValues X, Y, Z;
  std::vector<int32_t> HeightColor;
  std::vector<LayerColors> Layers;
  // Which lattice corners may be points of other corners too (see FindSharedCorners): per cube,
  // whether all of its corners may be, else the boxes of its lattice that may be (BoxFirst per cube,
  // and one more).
  std::vector<uint8_t> AllShared;
  std::vector<size_t> BoxFirst;
  struct LatticeBox {
    int64_t A0, A1, B0, B1, H0, H1;  // inclusive, counted from the cube's low corner
  };
  std::vector<LatticeBox> Boxes;
};

// Corner c1..c8 (0 to 7) of a cell by its side on each axis: c1 (x0 y0) c2 (x1 y0) c3 (x1 y1) c4 (x0
// y1) at z0, then the same at z1.
constexpr int kCornerAt[2][2][2] = {{{0, 1}, {3, 2}}, {{4, 5}, {7, 6}}};  // [z side][y side][x side]
constexpr int kCornerX[8] = {0, 1, 1, 0, 0, 1, 1, 0};
constexpr int kCornerY[8] = {0, 0, 1, 1, 0, 0, 1, 1};
constexpr int kCornerZ[8] = {0, 0, 0, 0, 1, 1, 1, 1};

// The last place in the cell sequence where lattice corner (a, b, h) of cube c occurs within that
// cube: of the cells that have it, the one with the highest x index comes last, then the highest y,
// then z; the corner's place in that cell follows from the side it is on.
uint64_t LastPlaceInCube(const CellPlan& plan, size_t c, int64_t a, int64_t b, int64_t h) {
  const CubeRanges& r = plan.Ranges[c];
  const int64_t sy = r.Y.Size(), sz = r.Z.Size();
  const int64_t i = std::min(a, r.X.Size() - 1), j = std::min(b, sy - 1), k = std::min(h, sz - 1);
  const int corner = kCornerAt[h - k][b - j][a - i];
  return static_cast<uint64_t>(8 * (plan.FirstCell[c] + (i * sy + j) * sz + k) + corner);
}

// Calls visit(corner, cube, a, b, h) for the lattice corners from .. to - 1, numbered over all
// cubes in order, (a, b, h) counted from the cube's low corner.
template <typename Visit>
void ForEachLatticeCorner(const CellPlan& plan, int64_t from, int64_t to, const Visit& visit) {
  if (from >= to) return;
  size_t c = static_cast<size_t>(std::upper_bound(plan.FirstCorner.begin(), plan.FirstCorner.end(), from) -
                                 plan.FirstCorner.begin()) -
             1;
  for (int64_t e = from; e < to; ++c) {
    const int64_t cubeEnd = std::min(to, plan.FirstCorner[c + 1]);
    if (e >= cubeEnd) continue;
    const CubeRanges& r = plan.Ranges[c];
    const int64_t ly = r.Y.Size() + 1, lz = r.Z.Size() + 1;
    const int64_t local = e - plan.FirstCorner[c];
    int64_t a = local / (ly * lz), b = local / lz % ly, h = local % lz;
    for (; e < cubeEnd; ++e) {
      visit(e, c, a, b, h);
      if (++h == lz) {
        h = 0;
        if (++b == ly) b = 0, ++a;
      }
    }
  }
}

LatticeKey KeyOf(const CellPlan& plan, size_t c, int64_t a, int64_t b, int64_t h) {
  const CubeRanges& r = plan.Ranges[c];
  const uint64_t x = plan.X.Number[r.X.First + static_cast<size_t>(a)];
  const uint64_t y = plan.Y.Number[r.Y.First + static_cast<size_t>(b)];
  const uint64_t z = plan.Z.Number[r.Z.First + static_cast<size_t>(h)];
  return {x << 32 | y, z << 32 | plan.ColorNumber[c]};
}

// A lattice corner is one point with corners of other lattices only where a cube of its colour
// touches or overlaps another: both then hold the corners of the box they share (the grid is one
// for all, and the boxes are compared by the distinct floats, so grid values that became one float
// count as one). Every other corner of a cube, most of them in a scene, is a point of its own, whose
// last place follows from its position alone. A cube whose own range holds two grid values that are
// one float, or that meets many others, has all its corners looked up.
void FindSharedCorners(CellPlan& plan, int64_t corners) {
  const size_t count = plan.Ranges.size();
  plan.AllShared.assign(count, 0);
  plan.BoxFirst.assign(count + 1, 0);
  plan.Boxes.clear();
  struct NumberBox {
    uint32_t Lo[3], Hi[3];
  };
  std::vector<NumberBox> box(count);
  std::vector<size_t> order;
  order.reserve(count);
  for (size_t c = 0; c < count; ++c) {
    const CubeRanges& r = plan.Ranges[c];
    if (r.Cells() == 0) continue;
    const IndexRange* range[3] = {&r.X, &r.Y, &r.Z};
    const AxisValues* axis[3] = {&plan.X, &plan.Y, &plan.Z};
    for (int d = 0; d < 3; ++d) {
      box[c].Lo[d] = axis[d]->Number[range[d]->First];
      box[c].Hi[d] = axis[d]->Number[range[d]->Last];
      if (box[c].Hi[d] - box[c].Lo[d] != range[d]->Last - range[d]->First) plan.AllShared[c] = 1;
    }
    order.push_back(c);
  }
  // The pairs of one colour whose boxes meet, by a sweep along x. Should the sweep take far more
  // steps than there are corners (thousands of cubes over one another), every corner is looked up.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return std::pair{plan.ColorNumber[a], box[a].Lo[0]} < std::pair{plan.ColorNumber[b], box[b].Lo[0]};
  });
  constexpr size_t kMostBoxes = 8;
  const int64_t stepBudget = SaturatingAdd(SaturatingMultiply(corners, 2), 1 << 20);
  int64_t steps = 0;
  std::vector<std::vector<size_t>> meets(count);
  for (size_t n = 0; n < order.size() && steps <= stepBudget; ++n) {
    const size_t a = order[n];
    for (size_t m = n + 1; m < order.size() && steps <= stepBudget; ++m) {
      const size_t b = order[m];
      if (plan.ColorNumber[b] != plan.ColorNumber[a] || box[b].Lo[0] > box[a].Hi[0]) break;
      ++steps;
      if (box[b].Lo[1] > box[a].Hi[1] || box[a].Lo[1] > box[b].Hi[1] || box[b].Lo[2] > box[a].Hi[2] ||
          box[a].Lo[2] > box[b].Hi[2])
        continue;
      for (size_t c : {a, b}) {
        if (meets[c].size() < kMostBoxes) meets[c].push_back(c == a ? b : a);
        else plan.AllShared[c] = 1;
      }
    }
  }
  if (steps > stepBudget) std::fill(plan.AllShared.begin(), plan.AllShared.end(), uint8_t{1});
  for (size_t c = 0; c < count; ++c) {
    plan.BoxFirst[c] = plan.Boxes.size();
    if (plan.AllShared[c]) continue;
    const CubeRanges& r = plan.Ranges[c];
    const IndexRange* range[3] = {&r.X, &r.Y, &r.Z};
    const AxisValues* axis[3] = {&plan.X, &plan.Y, &plan.Z};
    for (size_t other : meets[c]) {
      int64_t lo[3], hi[3];
      for (int d = 0; d < 3; ++d) {
        // The lattice indices of this cube whose floats lie in the other's range.
        const auto first = axis[d]->Number.begin() + static_cast<std::ptrdiff_t>(range[d]->First);
        const auto last = axis[d]->Number.begin() + static_cast<std::ptrdiff_t>(range[d]->Last) + 1;
        lo[d] = std::lower_bound(first, last, box[other].Lo[d]) - first;
        hi[d] = (std::upper_bound(first, last, box[other].Hi[d]) - first) - 1;
      }
      plan.Boxes.push_back({lo[0], hi[0], lo[1], hi[1], lo[2], hi[2]});
    }
  }
  plan.BoxFirst[count] = plan.Boxes.size();
}

// The most corners MayBeShared can pass: the table's size.
size_t MostSharedCorners(const CellPlan& plan) {
  int64_t most = 0;
  for (size_t c = 0; c + 1 < plan.FirstCorner.size(); ++c) {
    const int64_t lattice = plan.FirstCorner[c + 1] - plan.FirstCorner[c];
    int64_t inBoxes = 0;
    for (size_t n = plan.BoxFirst[c]; n < plan.BoxFirst[c + 1]; ++n) {
      const CellPlan::LatticeBox& x = plan.Boxes[n];
      inBoxes += (x.A1 - x.A0 + 1) * (x.B1 - x.B0 + 1) * (x.H1 - x.H0 + 1);
    }
    most += plan.AllShared[c] ? lattice : std::min(lattice, inBoxes);
  }
  return static_cast<size_t>(most);
}

// Whether lattice corner (a, b, h) of cube c may be one point with another corner.
bool MayBeShared(const CellPlan& plan, size_t c, int64_t a, int64_t b, int64_t h) {
  if (plan.AllShared[c]) return true;
  for (size_t n = plan.BoxFirst[c]; n < plan.BoxFirst[c + 1]; ++n) {
    const CellPlan::LatticeBox& x = plan.Boxes[n];
    if (x.A0 <= a && a <= x.A1 && x.B0 <= b && b <= x.B1 && x.H0 <= h && h <= x.H1) return true;
  }
  return false;
}

// How far one band has come, read by the calling thread for the progress text. Each on its own
// cache line, so a band's updates do not slow the others.
struct alignas(64) BandProgress {
  std::atomic<int64_t> Cells{0};
};

// Writes the triangles of cells from .. to - 1 (numbered over all cubes in order) into their own
// slots: cell g has triangles 12g + 1 .. 12g + 12, so the bands never share a record. cornerPoint
// holds the point number of every lattice corner. tick() is called every few hundred cells, after
// the band's progress is published.
template <typename Tick>
void MakeTriangles(const CellPlan& plan, const uint32_t* cornerPoint, int64_t from, int64_t to, MeshTriangle* triangles,
                   BandProgress& progress, const Tick& tick) {
  if (from >= to) return;
  // The last cube whose first cell is at or before from: the one that holds it (cubes without cells
  // share their first cell with the next cube).
  size_t c = static_cast<size_t>(std::upper_bound(plan.FirstCell.begin(), plan.FirstCell.end(), from) -
                                 plan.FirstCell.begin()) -
             1;
  int64_t g = from;
  for (; g < to; ++c) {
    int64_t cubeEnd = std::min(to, plan.FirstCell[c + 1]);
    if (g >= cubeEnd) continue;
    const CubeRanges& r = plan.Ranges[c];
    int64_t local = g - plan.FirstCell[c];
    int64_t columns = r.Z.Size(), slices = r.Y.Size() * columns;
    int64_t i = local / slices, j = local % slices / columns, k = local % columns;
    const int64_t ly = r.Y.Size() + 1, lz = r.Z.Size() + 1;
    // Where each of the cell's corners lies in the cube's lattice, from its corner c1.
    int64_t offset[8];
    for (int q = 0; q < 8; ++q) offset[q] = (kCornerX[q] * ly + kCornerY[q]) * lz + kCornerZ[q];
    const uint32_t* lattice = cornerPoint + plan.FirstCorner[c];
    int32_t color = (*plan.Cubes)[c].Color;
    for (; g < cubeEnd; ++g) {
      const uint32_t* c1 = lattice + (i * ly + j) * lz + k;
      int32_t point[9];
      for (int q = 0; q < 8; ++q) point[q + 1] = static_cast<int32_t>(c1[offset[q]]);
      const LayerColors& layer = plan.Layers[r.Z.First + static_cast<size_t>(k)];
      MeshTriangle* t = triangles + 1 + 12 * g;
      for (size_t q = 0; q < 12; ++q) {
        std::construct_at(
            t + q, MeshTriangle{point[kCellTriangles[q][0]], point[kCellTriangles[q][1]], point[kCellTriangles[q][2]],
                                layer.Depth[q], color, layer.Color[q], 0.0f});
      }
      if (++k == columns) {
        k = 0;
        if (++j == r.Y.Size()) j = 0, ++i;
      }
      if (((g - from) & 511) == 511) {
        progress.Cells.store(g + 1 - from, std::memory_order_relaxed);
        tick();
      }
    }
  }
  progress.Cells.store(to - from, std::memory_order_relaxed);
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
  plan.FirstCorner.reserve(cubes.size() + 1);
  plan.ColorNumber.assign(cubes.size(), 0);
  int64_t corners = 0;  // lattice corners of all cubes: a bound on the distinct points
  // Colours are numbered in order of first use, for the corner keys.
  std::unordered_map<int32_t, uint32_t> colorNumbers;
  for (size_t c = 0; c < cubes.size(); ++c) {
    plan.Ranges.push_back(RangesOf(cubes[c], grid));
    plan.FirstCell.push_back(result.Cells);
    plan.FirstCorner.push_back(corners);
    const CubeRanges& r = plan.Ranges.back();
    int64_t cells = r.Cells();
    result.Cells = SaturatingAdd(result.Cells, cells);
    if (cells > 0) {
      corners = SaturatingAdd(corners,
                              SaturatingMultiply(SaturatingMultiply(r.X.Size() + 1, r.Y.Size() + 1), r.Z.Size() + 1));
      auto number = colorNumbers.try_emplace(cubes[c].Color, static_cast<uint32_t>(colorNumbers.size())).first;
      plan.ColorNumber[c] = number->second;
    }
  }
  plan.FirstCell.push_back(result.Cells);
  plan.FirstCorner.push_back(corners);
  plan.X = ValuesOf(grid.X), plan.Y = ValuesOf(grid.Y), plan.Z = ValuesOf(grid.Z);

  // The mesh lists eight points for every cell; their places must stay numbers of 32 bits.
  constexpr int64_t maxCells = std::numeric_limits<int32_t>::max() / 8;
  // What the build holds at once: while the corners are counted, the table of keys, the point number
  // of every lattice corner, the bits of the last places and the points (at most one per lattice
  // corner); then the points, the corners' numbers and the triangles.
  const int64_t places = SaturatingMultiply(result.Cells, 8);
  const int64_t pointBytes = SaturatingMultiply(SaturatingAdd(corners, 1), int64_t{sizeof(MeshPoint)});
  const int64_t cornerBytes = SaturatingMultiply(corners, int64_t{sizeof(uint32_t)});
  const int64_t triangleBytes =
      SaturatingMultiply(SaturatingAdd(SaturatingMultiply(result.Cells, 12), 1), int64_t{sizeof(MeshTriangle)});
  const bool countable = result.Cells <= maxCells;
  if (countable) {
    const int64_t counting = LastCornerTable::BytesFor(static_cast<size_t>(corners)) + cornerBytes +
                             LastPlaces::BytesFor(static_cast<uint64_t>(places)) + pointBytes;
    result.BytesNeeded = std::max(counting, SaturatingAdd(SaturatingAdd(pointBytes, cornerBytes), triangleBytes));
  } else {
    result.BytesNeeded = SaturatingAdd(pointBytes, triangleBytes);
  }
  int64_t limit = options.MemoryLimitBytes;
  if (limit < 0) {
    int64_t available = AvailableMemoryBytes();
    limit = available < 0 ? std::numeric_limits<int64_t>::max() : SaturatingAdd(available, MeshBytes(mesh));
  }
  if (!countable || result.BytesNeeded > limit) {
    result.Message = "This scene makes " + std::to_string(result.Cells) + " grid cells, whose mesh would need about " +
                     GigabyteText(result.BytesNeeded) + " of memory";
    result.Message +=
        !countable ? " and more points than a mesh can hold." : "; only " + GigabyteText(limit) + " can be had.";
    result.Message += " The scene is not built; the previous picture stays.";
    return result;
  }

  // The count said the mesh fits; should the memory still run out, the half-built mesh is dropped.
  try {
    // Only one mesh is ever held: the old arrays are reused, or freed before any new one is made.
    // The point count is known only once the corners are counted; old points that could not be
    // reused whatever it is are freed at once.
    const auto cellCount = static_cast<size_t>(result.Cells);
    const auto cornerCount = static_cast<size_t>(corners);
    const size_t triangleCount = 1 + 12 * cellCount;
    MeshPoints pointArray = std::move(mesh.Points);
    MeshTriangles triangleArray = std::move(mesh.Triangles);
    mesh = Mesh{};
    if (pointArray.capacity() > cornerCount + 1 + (cornerCount + 1) / 4) pointArray = MeshPoints();
    if (!Reusable(triangleArray, triangleCount)) triangleArray = MeshTriangles();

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

    // Each pass splits its work in as many bands as the work is worth: a scene of a few thousand
    // cells does its small passes on the calling thread, as waking threads would cost more.
    auto bandsFor = [&](size_t items, uint64_t leastPerBand) {
      return WorkersFor(static_cast<uint64_t>(items), leastPerBand, options.Threads);
    };
    auto share = [](size_t n, int32_t b, int32_t bands) {
      return std::pair{static_cast<int64_t>(ShareBegin(n, b, bands)),
                       static_cast<int64_t>(ShareBegin(n, b + 1, bands))};
    };

    // Corners that are equal in every field are one point. The mesh procedure lists the eight
    // corners of every cell in turn (cell 1's c1..c8, cell 2's c1..c8, ...), so a corner where k
    // cells of one colour meet is listed k times. The points are numbered in the order of the LAST
    // place each occurs in that list, for the sake of points mode, which draws every listed point as
    // a circle in its colour, in list order or sorted stably by height: a corner listed k times is the
    // same circle in the same colour drawn k times, and only its last drawing can decide a pixel, so
    // drawing each distinct point once, where it occurs last, gives the same picture exactly. Numbered
    // by last place, the distinct points are in that order, and a stable sort of them by height keeps
    // it among equal heights.
    //
    // Within a cube the last place of each lattice corner follows from its position; a corner that
    // other cubes of its colour may hold too (FindSharedCorners) takes the latest of their places,
    // found through a table keyed by position and colour. The points are then numbered by counting
    // the last places before each, so the mesh does not depend on the number of threads.
    FindSharedCorners(plan, corners);
    constexpr uint32_t kOwnPoint = ~uint32_t{0};  // a corner that is a point of its own
    std::unique_ptr<uint32_t[]> cornerPoint =
        std::make_unique_for_overwrite<uint32_t[]>(std::max<size_t>(cornerCount, 1));
    const size_t mostShared = MostSharedCorners(plan);
    std::optional<LastCornerTable> table(std::in_place, mostShared, bandsFor(mostShared, size_t{1} << 19));
    std::optional<LastPlaces> last(std::in_place, static_cast<uint64_t>(places));
    const int32_t cornerBands = bandsFor(cornerCount, 32768);
    RunSplit(cornerBands, [&](int32_t b) {
      auto [from, to] = share(cornerCount, b, cornerBands);
      ForEachLatticeCorner(plan, from, to, [&](int64_t e, size_t c, int64_t x, int64_t y, int64_t z) {
        const uint64_t place = LastPlaceInCube(plan, c, x, y, z);
        if (MayBeShared(plan, c, x, y, z)) {
          cornerPoint[static_cast<size_t>(e)] = table->Insert(KeyOf(plan, c, x, y, z), place);
        } else {
          cornerPoint[static_cast<size_t>(e)] = kOwnPoint;
          last->Set(place);
        }
      });
    });
    const int32_t slotBands = bandsFor(table->Size(), size_t{1} << 18);
    RunSplit(slotBands, [&](int32_t b) {
      auto [from, to] = share(table->Size(), b, slotBands);
      for (auto slot = static_cast<size_t>(from); slot < static_cast<size_t>(to); ++slot)
        if (table->Used(slot)) last->Set(table->Last(slot));
    });
    last->Count(bandsFor(static_cast<size_t>(places) / 64, size_t{1} << 16));
    const auto distinct = static_cast<int64_t>(last->Total());

    const auto pointCount = static_cast<size_t>(distinct) + 1;
    if (!Reusable(pointArray, pointCount)) pointArray = MeshPoints();
    SizeUnwritten(pointArray, pointCount);
    std::construct_at(pointArray.data());  // slot 0, unused like every mesh's
    MeshPoint* points = pointArray.data();
    RunSplit(cornerBands, [&](int32_t b) {
      auto [from, to] = share(cornerCount, b, cornerBands);
      ForEachLatticeCorner(plan, from, to, [&](int64_t e, size_t c, int64_t x, int64_t y, int64_t z) {
        const uint32_t slot = cornerPoint[static_cast<size_t>(e)];
        const uint64_t place = LastPlaceInCube(plan, c, x, y, z);
        const uint64_t latest = slot == kOwnPoint ? place : table->Last(slot);
        const int32_t number = last->Number(latest);
        cornerPoint[static_cast<size_t>(e)] = static_cast<uint32_t>(number);
        if (place != latest) return;
        const CubeRanges& r = plan.Ranges[c];
        const size_t k = r.Z.First + static_cast<size_t>(z);
        const Vec3f at{plan.X.Value[r.X.First + static_cast<size_t>(x)],
                       plan.Y.Value[r.Y.First + static_cast<size_t>(y)], plan.Z.Value[k]};
        std::construct_at(points + number, MeshPoint{at, at, Vec2f{}, cubes[c].Color, plan.HeightColor[k]});
      });
    });
    table.reset();
    last.reset();
    mesh.Points = std::move(pointArray);

    // The triangles, the bulk of the mesh, in memory the counting no longer holds.
    SizeUnwritten(triangleArray, triangleCount);
    std::construct_at(triangleArray.data());
    mesh.Triangles = std::move(triangleArray);
    const unsigned bands = BandCount(result.Cells, options.Threads);
    std::unique_ptr<BandProgress[]> progress(new BandProgress[bands]);

    // The progress text: the distinct points, and the cells all bands have made, which only grow.
    // Like the text after every cell of a plain build, it counts the triangles of the cells made and
    // BlocksExt as the cells before the latest one.
    auto interval = std::chrono::milliseconds(std::max(options.ProgressIntervalMs, 0));
    int64_t blockCount = BlockCount(blocks);
    int64_t shownCells = 0;
    auto report = [&] {
      int64_t made = 0;
      for (unsigned b = 0; b < bands; ++b) made += progress[b].Cells.load(std::memory_order_relaxed);
      if (made == 0 || made == shownCells) return;
      shownCells = made;
      port.SetStatusText(0, SceneStatisticsText(distinct, 12 * made, made - 1, blockCount, &port));
    };
    // Share 0 runs on the calling thread and ticks as it goes; then the calling thread ticks while
    // it waits for the others.
    ProgressTick progressTick(interval, report);
    MeshTriangle* triangles = mesh.Triangles.data();
    RunSplit(
        static_cast<int32_t>(bands),
        [&](int32_t b) {
          auto [from, to] = share(cellCount, b, static_cast<int32_t>(bands));
          MakeTriangles(plan, cornerPoint.get(), from, to, triangles, progress[static_cast<size_t>(b)],
                        [&] { progressTick.Poll(); });
        },
        &progressTick);

    if (result.Cells > 0) {
      port.SetStatusText(0, SceneStatisticsText(distinct, 12 * result.Cells, result.Cells - 1, blockCount, &port));
    }
    mesh.BlocksExt = result.Cells;
    mesh.UniquePointCount = distinct;
    mesh.TotalPointCount = 8 * result.Cells;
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
