#include "viewer/render/pipeline.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <utility>

#include "viewer/render/depth_sort.h"
#include "viewer/render/raster.h"
#include "viewer/render/view_transform.h"
#include "viewer/threads/parallel.h"
#include "viewer/threads/worker_count.h"

namespace viewer {

namespace {

constexpr int32_t PointsMode = 1;
constexpr int32_t LinesMode = 2;
constexpr int32_t SurfacesMode = 3;

constexpr std::array<int32_t, 6> CycleColorRefs = {128, 25600, 9109504, 6908265, 0, 16777215};

// The triangle sort. Depths are first mapped onto 32-bit whole numbers (levels) by a non-decreasing
// linear map over the frame's depth range. The entries (level, triangle index) are spread over 2,048
// buckets by the level's high 11 bits, stably, and every bucket is then sorted by its entries' value,
// which orders them by level and keeps equal levels in array order. Triangles whose depths differ
// map to different levels or, rarely at this resolution, share one; only within such a shared run is
// the exact float order restored (keeping equal depths in array order). The map never reverses two
// depths, so the result is exactly the stable ascending order of SortDepth.
constexpr int HighBits = 11;
constexpr int LowBits = 21;
constexpr uint32_t Buckets = 1u << HighBits;
constexpr double LevelMax = 4294967295.0;  // 2^32 - 1
constexpr int LevelShift = 32;             // entry = level << LevelShift | triangle index
constexpr int HighShift = LevelShift + LowBits;
// The cost of moving a triangle to its sorted place and of filing it for drawing, in the same unit:
// measured on large frames, filing (the corner pixels looked up, the item stored) costs several
// moves. Pieces of MoveSortedAndBin are cut by this work rather than by the number of triangles, as
// the triangles that face away (half of a closed mesh, and all in one half of the depth order) are
// only moved.
constexpr uint64_t MoveWork = 1;
constexpr uint64_t FileWork = 3;
// Depths that are not all finite numbers (a view zoomed past the float range) use exact 32-bit keys
// and the plain sort instead: entry = DepthKey << 32 | triangle index.
constexpr int ExactShift = 32;

struct FrameJob {
  int32_t mode = 0;
  bool sort = false;    // DepthSort 1 in lines or surfaces mode
  bool facing = false;  // BackFace 1 in surfaces mode: compute Facing
  bool cull = false;    // draw only triangles with Facing > 0
  bool triangles = false;  // anything to draw from the triangles
  float pov = 0;           // scale of the facing value
  int32_t workers = 1;     // threads
  int32_t pieces = 1;      // parts of the points or triangles, taken by the workers as they come free
  int32_t bands = 1;       // bands of rows of the frame, drawn in the same way
};

// Every phase splits its work into a few pieces per worker (the drawing: bands of rows), taken in
// order by whichever worker is free: a worker held up (by a slow part of the mesh, or by another
// program on the machine) leaves its later pieces to the others. Every piece's result has its fixed
// place, so the frame does not depend on which worker took which piece.
// Not more of them: every piece adds its histograms and bins to what the calling thread sums up
// between phases and the drawing walks (measured: 4 and 8 pieces per worker were slower than 2), and
// a triangle across two bands is filed and set up in both.
constexpr int32_t PiecesPerWorker = 2;
constexpr int32_t BandsPerWorker = 2;

template <typename Work>
void RunTasks(RenderScratch& scratch, const FrameJob& job, int32_t count, const Work& work) {
  if (job.workers <= 1) {
    for (int32_t task = 0; task < count; ++task) work(task);
    return;
  }
  std::atomic<int32_t> next{0};
  RunWorkers(scratch.Pool, job.workers, [&](int32_t) {
    for (int32_t task = next.fetch_add(1, std::memory_order_relaxed); task < count;
         task = next.fetch_add(1, std::memory_order_relaxed)) {
      work(task);
    }
  });
}

template <typename Work>
void RunPieces(RenderScratch& scratch, const FrameJob& job, const Work& work) {
  RunTasks(scratch, job, job.pieces, work);
}

// How many workers a frame of so many elements uses: one for small meshes (waking threads for every
// phase would cost more than they save), otherwise as many as the viewer's work may use. A big frame
// waits on memory more than it computes, so every thread keeps more reads in flight. A positive
// request (tests, benchmarks) is used as it is.
constexpr std::size_t ThreadedFrameElements = std::size_t{1} << 16;

int32_t FrameWorkers(std::size_t elements, int32_t requested) {
  if (requested > 0) return requested;
  return elements < ThreadedFrameElements ? 1 : WorkersFor(elements, 1);
}

FrameJob MakeJob(const Mesh& mesh, const ViewerSettings& settings, const RenderScratch& scratch) {
  FrameJob job;
  job.mode = settings.DisplayType;
  const bool triangleMode = job.mode == LinesMode || job.mode == SurfacesMode;
  job.sort = settings.DepthSort == 1 && triangleMode;
  job.facing = settings.BackFace == 1 && job.mode == SurfacesMode;
  job.cull = job.facing;
  job.triangles = job.mode == LinesMode || (job.mode == SurfacesMode && (settings.BackFace == 0 || settings.BackFace == 1));
  // Pos of a y-up model is its mirror image in y (see CenterModel), which turns every triangle's
  // corners the other way round on the screen; the negated scale gives its true facing value.
  job.pov = mesh.YUp ? -settings.POV : settings.POV;
  job.workers = FrameWorkers(std::max(mesh.Triangles.size(), mesh.Points.size()), scratch.Workers);
  job.pieces = job.workers > 1 ? job.workers * PiecesPerWorker : 1;
  job.bands = job.workers > 1 ? job.workers * BandsPerWorker : 1;
  return job;
}

// A point index that names an existing point (1 to the point count).
bool IsCorner(int32_t index, std::size_t arraySize) {
  return index >= 1 && static_cast<std::size_t>(index) < arraySize;
}

bool HasCorners(const MeshTriangle& t, std::size_t arraySize) {
  return IsCorner(t.A, arraySize) && IsCorner(t.B, arraySize) && IsCorner(t.C, arraySize);
}

std::size_t At(int32_t index) { return static_cast<std::size_t>(index); }

// The number of elements of an array numbered from 1 (0 also for an array without its slot 0).
std::size_t Count(std::size_t arraySize) { return arraySize > 0 ? arraySize - 1 : 0; }

uint32_t SchemeFill(const MeshTriangle& t, int32_t scheme, uint32_t triangleColor) {
  switch (scheme) {
    case 0: return common::PixelFromColorRef(t.GradientColor);
    case 1: return common::PixelFromColorRef(t.BlockColor);
    case 2: return triangleColor;
    // Any other scheme keeps the previous triangle's fill colour, which starts black and so stays it.
    default: return common::PixelFromColorRef(0);
  }
}

// ---- Points: projection, corner pixels, the depth range -------------------------------------------

struct DepthRange {
  float Min = std::numeric_limits<float>::infinity();
  float Max = -std::numeric_limits<float>::infinity();
  bool Finite = true;
};

// Screen = Pos x, y when project is set (Project, for every point); then, packed for the triangles'
// look-ups, every point's corner pixel and (when triangles are measured) its position, and the range
// of Pos z when depths are needed. With several workers, also how many corner pixels fall in every
// row of the frame, from which the bands of rows are cut.
DepthRange PreparePoints(const MeshPoints& in, MeshPoints* project, const FrameJob& job, Vec2f origin,
                         const common::PixelImage& frame, RenderScratch& scratch) {
  const std::size_t n = in.size();
  const bool measure = job.sort || job.facing;
  if (measure) scratch.Positions.resize(n);
  scratch.Pixels.resize(n);
  const auto height = static_cast<std::size_t>(frame.Height);
  scratch.RowCounts.assign(job.pieces > 1 ? static_cast<std::size_t>(job.pieces) * height : 0, 0);
  std::vector<DepthRange> ranges(static_cast<std::size_t>(job.pieces));
  RunPieces(scratch, job, [&](int32_t piece) {
    DepthRange range;
    uint32_t* rows = job.pieces > 1 ? scratch.RowCounts.data() + static_cast<std::size_t>(piece) * height : nullptr;
    const std::size_t end = ShareBegin(n, piece + 1, job.pieces);
    for (std::size_t i = ShareBegin(n, piece, job.pieces); i < end; ++i) {
      const MeshPoint& p = in[i];
      if (project != nullptr) (*project)[i].Screen = Vec2f{p.Pos.x, p.Pos.y};
      if (measure) scratch.Positions[i] = p.Pos;
      const PixelPoint pixel = ToPixel(origin.x + p.Screen.x, origin.y + p.Screen.y);
      scratch.Pixels[i] = pixel;
      if (rows != nullptr && pixel.X >= 0 && pixel.X < frame.Width && pixel.Y >= 0 && pixel.Y < frame.Height) {
        ++rows[static_cast<std::size_t>(pixel.Y)];
      }
      if (job.sort && i > 0) {
        const float z = p.Pos.z;
        range.Finite = range.Finite && std::isfinite(z);
        range.Min = std::min(range.Min, z);
        range.Max = std::max(range.Max, z);
      }
    }
    ranges[static_cast<std::size_t>(piece)] = range;
  });
  DepthRange all;
  for (const DepthRange& r : ranges) {
    all.Finite = all.Finite && r.Finite;
    all.Min = std::min(all.Min, r.Min);
    all.Max = std::max(all.Max, r.Max);
  }
  return all;
}

// ---- Triangles: depth, facing, corners and sort keys ----------------------------------------------

// Piece p's histogram of the levels' high bits, turned into its scatter offsets by ScatterPass.
uint32_t* Counts(RenderScratch& scratch, int32_t p) {
  return scratch.Counts.data() + static_cast<std::size_t>(p) * Buckets;
}

// Piece p's count, by the same digit, of the triangles that will be filed for drawing (as far as
// the measuring knows: those with corners that face the viewer when culling).
uint32_t* DrawnCounts(RenderScratch& scratch, int32_t p) {
  return scratch.DrawnCounts.data() + static_cast<std::size_t>(p) * Buckets;
}

// Asks for memory that a loop with scattered reads will need a few steps later.
inline void Prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}

// Whether a triangle with these corner pixels can touch the frame.
bool Touches(const PixelPoint& a, const PixelPoint& b, const PixelPoint& c, const common::PixelImage& frame) {
  if (a.X == NoPixel || b.X == NoPixel || c.X == NoPixel) return false;
  return std::max({a.Y, b.Y, c.Y}) >= 0 && std::min({a.Y, b.Y, c.Y}) < frame.Height &&
         std::max({a.X, b.X, c.X}) >= 0 && std::min({a.X, b.X, c.X}) < frame.Width;
}

inline void PrefetchCorners(const MeshTriangle& t, const Vec3f* positions, std::size_t positionArray) {
  if (!HasCorners(t, positionArray)) return;
  Prefetch(&positions[At(t.A)]);
  Prefetch(&positions[At(t.B)]);
  Prefetch(&positions[At(t.C)]);
}

// For every triangle (the sort being on): its depth and sort entry, and with job.facing its facing
// value, stored in the triangle itself. Returns whether the depths were already in ascending order.
bool MeasureTriangles(MeshTriangles& triangles, const FrameJob& job, const DepthRange& range,
                      RenderScratch& scratch) {
  const std::size_t n = Count(triangles.size());
  const std::size_t positionArray = scratch.Positions.size();
  scratch.Depth.resize(n);
  scratch.SortKeys.resize(n);
  scratch.Counts.assign(static_cast<std::size_t>(job.pieces) * Buckets, 0);
  scratch.DrawnCounts.assign(static_cast<std::size_t>(job.pieces) * Buckets, 0);
  const bool levels = range.Finite;
  const double low = range.Min;
  const double span = static_cast<double>(range.Max) - low;
  const double scale = span > 0 ? LevelMax / span : 0.0;
  std::vector<char> inOrder(static_cast<std::size_t>(job.pieces), 1);
  RunPieces(scratch, job, [&](int32_t piece) {
    uint32_t* high = Counts(scratch, piece);
    uint32_t* drawn = DrawnCounts(scratch, piece);
    const Vec3f* positions = scratch.Positions.data();
    float* depths = scratch.Depth.data();
    uint64_t* keys = scratch.SortKeys.data();
    bool sorted = true;
    float previous = -std::numeric_limits<float>::infinity();
    const std::size_t end = ShareBegin(n, piece + 1, job.pieces);
    constexpr std::size_t Ahead = 16;
    for (std::size_t j = ShareBegin(n, piece, job.pieces); j < end; ++j) {
      // After a sort the corners of neighbouring triangles lie far apart in Points.
      if (j + Ahead < end) PrefetchCorners(triangles[j + 1 + Ahead], positions, positionArray);
      MeshTriangle& t = triangles[j + 1];
      const bool corners = HasCorners(t, positionArray);
      const Vec3f& a = positions[corners ? At(t.A) : 0];
      const Vec3f& b = positions[corners ? At(t.B) : 0];
      const Vec3f& c = positions[corners ? At(t.C) : 0];
      if (job.facing) t.Facing = corners ? FacingValue(a, b, c, job.pov) : 0.0f;
      const float depth = corners ? (a.z + b.z + c.z) / 3.0f : 0.0f;
      t.SortDepth = depth;
      depths[j] = depth;
      sorted = sorted && !(depth < previous);
      previous = depth;
      if (levels) {
        // Clamped: a mean may round a hair past the range, and +-infinity from an overflowing sum.
        const double v = (static_cast<double>(depth) - low) * scale;
        const uint32_t level = !(v > 0) ? 0u : (v >= LevelMax ? 0xFFFFFFFFu : static_cast<uint32_t>(v));
        keys[j] = (static_cast<uint64_t>(level) << LevelShift) | (j + 1);
        ++high[level >> LowBits];
        drawn[level >> LowBits] += corners && job.triangles && (!job.cull || t.Facing > 0) ? 1u : 0u;
      }
    }
    inOrder[static_cast<std::size_t>(piece)] = sorted;
  });
  bool sorted = std::all_of(inOrder.begin(), inOrder.end(), [](char c) { return c != 0; });
  for (int32_t w = 1; sorted && w < job.pieces; ++w) {
    const std::size_t first = ShareBegin(n, w, job.pieces);
    if (first > 0 && first < n && scratch.Depth[first] < scratch.Depth[first - 1]) sorted = false;
  }
  return sorted;
}

// One stable counting pass over the entries on digit (entry >> shift) & (Buckets - 1), using the
// per-piece histograms in Counts(p).
void ScatterPass(const FrameJob& job, int shift, RenderScratch& scratch) {
  const std::size_t n = scratch.SortKeys.size();
  // A digit every entry shares moves nothing.
  for (uint32_t bucket = 0; bucket < Buckets; ++bucket) {
    std::size_t total = 0;
    for (int32_t w = 0; w < job.pieces; ++w) total += Counts(scratch, w)[bucket];
    if (total == n) return;
    if (total != 0) break;
  }
  // Offsets: bucket by bucket, and within a bucket piece by piece, so the pass stays stable.
  uint32_t offset = 0;
  for (uint32_t bucket = 0; bucket < Buckets; ++bucket) {
    for (int32_t w = 0; w < job.pieces; ++w) {
      uint32_t& c = Counts(scratch, w)[bucket];
      const uint32_t here = c;
      c = offset;
      offset += here;
    }
  }
  scratch.SortSpare.resize(n);
  RunPieces(scratch, job, [&](int32_t piece) {
    uint32_t* next = Counts(scratch, piece);
    const uint64_t* keys = scratch.SortKeys.data();
    uint64_t* out = scratch.SortSpare.data();
    const std::size_t end = ShareBegin(n, piece + 1, job.pieces);
    for (std::size_t k = ShareBegin(n, piece, job.pieces); k < end; ++k) {
      out[next[(keys[k] >> shift) & (Buckets - 1)]++] = keys[k];
    }
  });
  scratch.SortKeys.swap(scratch.SortSpare);
}

// Sorts one bucket of entries that share the level's high bits by the rest of their value: the low
// 21 bits of the level, then the triangle index, which is the stable order by level. Small buckets
// by insertion, others by three counting passes of 7 bits through spare; either way the bucket is
// in the cache by then.
void SortBucket(uint64_t* first, uint64_t* last, std::vector<uint64_t>& spare) {
  const auto m = static_cast<std::size_t>(last - first);
  if (m < 2) return;
  if (m <= 32) {
    for (std::size_t i = 1; i < m; ++i) {
      const uint64_t entry = first[i];
      std::size_t at = i;
      for (; at > 0 && first[at - 1] > entry; --at) first[at] = first[at - 1];
      first[at] = entry;
    }
    return;
  }
  spare.resize(m);
  uint64_t* from = first;
  uint64_t* to = spare.data();
  constexpr int PassBits = 7;
  static_assert(3 * PassBits == LowBits);
  for (int shift = LevelShift; shift < HighShift; shift += PassBits) {
    constexpr uint64_t mask = (uint64_t{1} << PassBits) - 1;
    std::array<uint32_t, 1u << PassBits> count{};
    for (std::size_t i = 0; i < m; ++i) ++count[(from[i] >> shift) & mask];
    uint32_t offset = 0;
    for (uint32_t& c : count) {
      const uint32_t here = c;
      c = offset;
      offset += here;
    }
    for (std::size_t i = 0; i < m; ++i) to[count[(from[i] >> shift) & mask]++] = from[i];
    std::swap(from, to);
  }
  std::copy(from, from + m, first);  // three passes: the sorted bucket is in spare
}

void SortEntries(const FrameJob& job, const DepthRange& range, RenderScratch& scratch) {
  const std::size_t n = scratch.SortKeys.size();
  if (!range.Finite) {
    for (std::size_t j = 0; j < n; ++j) {
      scratch.SortKeys[j] = (static_cast<uint64_t>(DepthKey(scratch.Depth[j])) << ExactShift) | (j + 1);
    }
    SortDepthEntries(scratch.SortKeys, scratch.SortSpare);
    return;
  }
  // Where every high-digit bucket will start, from the histograms the measuring made, and how much
  // work its triangles will make for MoveSortedAndBin.
  std::vector<std::size_t>& bucketStart = scratch.BucketStart;
  bucketStart.assign(Buckets + 1, 0);
  scratch.BucketWork.assign(Buckets, 0);
  for (uint32_t bucket = 0; bucket < Buckets; ++bucket) {
    std::size_t total = 0, drawn = 0;
    for (int32_t w = 0; w < job.pieces; ++w) {
      total += Counts(scratch, w)[bucket];
      drawn += DrawnCounts(scratch, w)[bucket];
    }
    bucketStart[bucket + 1] = bucketStart[bucket] + total;
    scratch.BucketWork[bucket] = total * MoveWork + drawn * FileWork;
  }
  // First by the high digit: after a small turn the entries hardly move, so this pass reads and
  // writes almost in order; then every bucket by itself, in the cache.
  ScatterPass(job, HighShift, scratch);
  RunPieces(scratch, job, [&](int32_t piece) {
    std::vector<uint64_t> spare;
    const std::size_t from = ShareBegin(n, piece, job.pieces), to = ShareBegin(n, piece + 1, job.pieces);
    const auto firstBucket = static_cast<std::size_t>(
        std::lower_bound(bucketStart.begin(), bucketStart.end() - 1, from) - bucketStart.begin());
    uint64_t* keys = scratch.SortKeys.data();
    for (std::size_t bucket = firstBucket; bucket < Buckets && bucketStart[bucket] < to; ++bucket) {
      SortBucket(keys + bucketStart[bucket], keys + bucketStart[bucket + 1], spare);
    }
  });
}

// ---- Binning -------------------------------------------------------------------------------------

// Where the bins of a piece of the triangle order start in Bins. Every piece is filed into its own
// bins (one per band), and each push moves its bin's end: a few unused bins between two pieces'
// keep the workers filing them off each other's cache lines.
std::size_t BinsOf(const FrameJob& job, int32_t piece) {
  constexpr std::size_t Gap = 3;  // 3 x 24 bytes > a 64-byte line
  return static_cast<std::size_t>(piece) * (static_cast<std::size_t>(job.bands) + Gap);
}

// Cuts the frame into job.bands bands of rows. A model rarely fills the frame evenly (rows above
// and below it are only cleared), so the bands carry equal work by an estimate: every row counts
// for the mean number of corner pixels per row plus its own number of them. Any cut draws the same
// pixels; only the time differs.
void PrepareBands(const FrameJob& job, const common::PixelImage& frame, RenderScratch& scratch) {
  const auto bands = static_cast<std::size_t>(job.bands);
  const auto height = static_cast<std::size_t>(frame.Height);
  scratch.Bins.resize(BinsOf(job, job.pieces));
  scratch.Wide.resize(static_cast<std::size_t>(job.pieces));
  scratch.RowBand.resize(height);
  std::vector<int32_t>& start = scratch.BandStart;
  start.assign(bands + 1, frame.Height);
  start[0] = 0;
  std::vector<uint64_t> rowWork(height, 0);
  uint64_t corners = 0;
  const auto pieces = static_cast<std::size_t>(job.pieces);
  if (scratch.RowCounts.size() == pieces * height) {
    for (std::size_t piece = 0; piece < pieces; ++piece) {
      const uint32_t* rows = scratch.RowCounts.data() + piece * height;
      for (std::size_t y = 0; y < height; ++y) rowWork[y] += rows[y];
    }
    for (const uint64_t k : rowWork) corners += k;
  }
  const uint64_t base = height > 0 ? corners / height + 1 : 1;
  uint64_t total = 0;
  for (uint64_t& k : rowWork) total += (k += base);
  uint64_t done = 0;
  std::size_t band = 0;
  for (std::size_t y = 0; y < height; ++y) {
    // Row y starts the next band once the rows before it carry that band's share of the work.
    while (band + 1 < bands && done * bands >= total * (band + 1)) start[++band] = static_cast<int32_t>(y);
    scratch.RowBand[y] = static_cast<int32_t>(band);
    done += rowWork[y];
  }
}

// Files one piece's drawn triangles, with their corner pixels and colours, under each band of rows
// their corners span, in the order they are given.
class Binner {
 public:
  Binner(const ViewerSettings& settings, const FrameJob& job, const common::PixelImage& frame, RenderScratch& scratch,
         int32_t piece)
      : job_(job),
        frame_(frame),
        pixels_(scratch.Pixels.data()),
        pixelArray_(scratch.Pixels.size()),
        rowBand_(scratch.RowBand.data()),
        bins_(scratch.Bins.data() + BinsOf(job, piece)),
        wide_(scratch.Wide[static_cast<std::size_t>(piece)]),
        plain_(common::PixelFromColorRef(settings.TriangleColor)),
        scheme_(settings.TColorScheme) {
    for (int32_t b = 0; b < job.bands; ++b) bins_[b].clear();
    wide_.clear();
  }

  bool Draws(const MeshTriangle& t) const {
    return job_.triangles && (!job_.cull || t.Facing > 0) && HasCorners(t, pixelArray_);
  }

  // Asks for the corner pixels of a triangle that will be added a few steps later.
  void PrefetchCorners(const MeshTriangle& t) const {
    if (!Draws(t)) return;
    Prefetch(&pixels_[At(t.A)]);
    Prefetch(&pixels_[At(t.B)]);
    Prefetch(&pixels_[At(t.C)]);
  }

  void Add(const MeshTriangle& t) {
    if (!Draws(t)) return;
    const PixelPoint a = pixels_[At(t.A)], b = pixels_[At(t.B)], c = pixels_[At(t.C)];
    if (!Touches(a, b, c, frame_)) return;
    const uint32_t fill = job_.mode == SurfacesMode ? SchemeFill(t, scheme_, plain_) : 0;
    DrawItem item;
    item.Fill = fill;
    if (Narrow(a) && Narrow(b) && Narrow(c)) {
      item.AX = static_cast<int16_t>(a.X), item.AY = static_cast<int16_t>(a.Y);
      item.BX = static_cast<int16_t>(b.X), item.BY = static_cast<int16_t>(b.Y);
      item.CX = static_cast<int16_t>(c.X), item.CY = static_cast<int16_t>(c.Y);
    } else {
      const auto index = static_cast<uint32_t>(wide_.size());
      wide_.push_back(WideTriangle{a, b, c});
      item.AX = WideCorners;
      item.BX = static_cast<int16_t>(static_cast<uint16_t>(index & 0xFFFFu));
      item.BY = static_cast<int16_t>(static_cast<uint16_t>(index >> 16));
    }
    const int32_t first = rowBand_[At(std::max(std::min({a.Y, b.Y, c.Y}), 0))];
    const int32_t last = rowBand_[At(std::min(std::max({a.Y, b.Y, c.Y}), frame_.Height - 1))];
    for (int32_t band = first; band <= last; ++band) bins_[band].push_back(item);
  }

 private:
  static bool Narrow(PixelPoint p) { return p.X > INT16_MIN && p.X <= INT16_MAX && p.Y > INT16_MIN && p.Y <= INT16_MAX; }

  const FrameJob& job_;
  const common::PixelImage& frame_;
  const PixelPoint* pixels_;
  std::size_t pixelArray_;
  const int32_t* rowBand_;
  std::vector<DrawItem>* bins_;
  std::vector<WideTriangle>& wide_;
  uint32_t plain_;
  int32_t scheme_;
};

// Every drawn triangle in array order, piece by piece. With Facing (and no sort) the facing values
// are computed and stored in the same pass.
template <bool Facing, typename Triangles>
void BinInOrder(Triangles& triangles, const ViewerSettings& settings, const FrameJob& job,
                const common::PixelImage& frame, RenderScratch& scratch) {
  PrepareBands(job, frame, scratch);
  const std::size_t n = Count(triangles.size());
  RunPieces(scratch, job, [&](int32_t piece) {
    Binner binner(settings, job, frame, scratch, piece);
    if (!job.triangles && !Facing) return;
    const Vec3f* positions = scratch.Positions.data();
    const std::size_t positionArray = scratch.Positions.size();
    constexpr std::size_t Ahead = 8;
    const std::size_t end = ShareBegin(n, piece + 1, job.pieces);
    for (std::size_t j = ShareBegin(n, piece, job.pieces); j < end; ++j) {
      auto& t = triangles[j + 1];
      if constexpr (Facing) {
        if (j + Ahead < end) PrefetchCorners(triangles[j + 1 + Ahead], positions, positionArray);
        t.Facing = HasCorners(t, positionArray)
                       ? FacingValue(positions[At(t.A)], positions[At(t.B)], positions[At(t.C)], job.pov)
                       : 0.0f;
      } else if (j + Ahead < end) {
        binner.PrefetchCorners(triangles[j + 1 + Ahead]);
      }
      binner.Add(t);
    }
  });
}

// Where every piece of MoveSortedAndBin starts so the pieces carry equal work, from the
// work of every high-digit bucket: cut inside a bucket in proportion to its work.
std::vector<std::size_t> PieceStarts(const FrameJob& job, const RenderScratch& scratch) {
  const std::vector<uint64_t>& work = scratch.BucketWork;
  const std::vector<std::size_t>& start = scratch.BucketStart;
  uint64_t total = 0;
  for (const uint64_t w : work) total += w;
  std::vector<std::size_t> cuts(static_cast<std::size_t>(job.pieces) + 1, start.back());
  cuts[0] = 0;
  uint64_t before = 0;  // the work of the buckets before bucket
  std::size_t bucket = 0;
  for (int32_t w = 1; w < job.pieces; ++w) {
    const uint64_t target = static_cast<uint64_t>(static_cast<double>(total) * w / job.pieces);
    while (bucket < work.size() && before + work[bucket] <= target) before += work[bucket++];
    if (bucket == work.size()) break;
    const std::size_t size = start[bucket + 1] - start[bucket];
    cuts[static_cast<std::size_t>(w)] =
        start[bucket] + static_cast<std::size_t>(static_cast<double>(size) * static_cast<double>(target - before) /
                                                 static_cast<double>(work[bucket]));
  }
  return cuts;
}

// Triangles move to their sorted places, restoring the exact order inside runs of one level first,
// and are binned for drawing as they arrive there.
void MoveSortedAndBin(Mesh& mesh, const ViewerSettings& settings, const FrameJob& job, bool exact,
                      const common::PixelImage& frame, RenderScratch& scratch) {
  PrepareBands(job, frame, scratch);
  MeshTriangles& triangles = mesh.Triangles;
  std::vector<uint64_t>& keys = scratch.SortKeys;
  const std::size_t n = keys.size();
  const int shift = exact ? ExactShift : LevelShift;  // the same layout either way
  const uint64_t indexMask = (uint64_t{1} << shift) - 1;
  // Pieces start at the start of a run, so every run is put right by one piece.
  std::vector<std::size_t> starts(static_cast<std::size_t>(job.pieces) + 1, n);
  starts[0] = 0;
  const std::vector<std::size_t> balanced = exact ? std::vector<std::size_t>() : PieceStarts(job, scratch);
  for (int32_t w = 1; w < job.pieces; ++w) {
    const std::size_t cut = exact ? ShareBegin(n, w, job.pieces) : balanced[static_cast<std::size_t>(w)];
    std::size_t k = std::max(cut, starts[static_cast<std::size_t>(w) - 1]);
    while (k > 0 && k < n && (keys[k] >> shift) == (keys[k - 1] >> shift)) ++k;
    starts[static_cast<std::size_t>(w)] = k;
  }
  scratch.Triangles.resize(triangles.size());
  scratch.Triangles[0] = triangles[0];
  const float* depth = scratch.Depth.data();
  RunPieces(scratch, job, [&](int32_t piece) {
    Binner binner(settings, job, frame, scratch, piece);
    const std::size_t begin = starts[static_cast<std::size_t>(piece)];
    const std::size_t end = starts[static_cast<std::size_t>(piece) + 1];
    for (std::size_t k = begin; k < end;) {
      std::size_t runEnd = k + 1;
      while (runEnd < end && (keys[runEnd] >> shift) == (keys[k] >> shift)) ++runEnd;
      if (runEnd - k > 32) {
        // A long run (depths crowded far below the range's resolution): a stable sort by depth, as
        // insertion would cost the square of its length.
        std::stable_sort(keys.begin() + static_cast<std::ptrdiff_t>(k), keys.begin() + static_cast<std::ptrdiff_t>(runEnd),
                         [&](uint64_t x, uint64_t y) { return depth[(x & indexMask) - 1] < depth[(y & indexMask) - 1]; });
        k = runEnd;
        continue;
      }
      // Insertion by exact depth; only strictly greater depths move, so equal ones keep their order.
      for (std::size_t i = k + 1; i < runEnd; ++i) {
        const uint64_t entry = keys[i];
        const float d = depth[(entry & indexMask) - 1];
        std::size_t at = i;
        while (at > k && depth[(keys[at - 1] & indexMask) - 1] > d) {
          keys[at] = keys[at - 1];
          --at;
        }
        keys[at] = entry;
      }
      k = runEnd;
    }
    // The gather: reads are scattered (little after a small turn, everywhere after a load), so the
    // triangles are asked for well ahead and the corner pixels of those already fetched a little ahead.
    constexpr std::size_t Ahead = 32;
    constexpr std::size_t Near = 12;
    MeshTriangle* out = scratch.Triangles.data() + 1;
    for (std::size_t k = begin; k < end; ++k) {
      if (k + Ahead < end) Prefetch(&triangles[keys[k + Ahead] & indexMask]);
      if (k + Near < end) binner.PrefetchCorners(triangles[keys[k + Near] & indexMask]);
      const MeshTriangle& t = triangles[keys[k] & indexMask];
      out[k] = t;
      binner.Add(t);
    }
  });
  triangles.swap(scratch.Triangles);
}

// ---- Drawing -------------------------------------------------------------------------------------

// Every band of rows is drawn by one worker at a time, from the bins of every piece in order, so each pixel
// sees the triangles in array order whatever the number of workers.
void DrawBinned(const ViewerSettings& settings, const FrameJob& job, ViewState& view) {
  common::PixelImage& frame = view.Frame;
  const RenderScratch& scratch = view.Scratch;
  const uint32_t background = common::PixelFromColorRef(settings.BColor);
  // Outlines are drawn in the line colour, except for surfaces without lines: in their fill colour.
  const bool lineOutlines = job.mode == LinesMode || settings.ShowLines != 0;
  const uint32_t line = common::PixelFromColorRef(settings.LineColor);
  const auto width = static_cast<std::size_t>(frame.Width);
  RunTasks(view.Scratch, job, job.bands, [&](int32_t band) {
    const ClipRect clip{0, scratch.BandStart[static_cast<std::size_t>(band)], frame.Width,
                        scratch.BandStart[static_cast<std::size_t>(band) + 1]};
    std::fill(frame.Pixels.data() + static_cast<std::size_t>(clip.Y0) * width,
              frame.Pixels.data() + static_cast<std::size_t>(clip.Y1) * width, background);
    for (int32_t w = 0; w < job.pieces; ++w) {
      const std::vector<WideTriangle>& wide = scratch.Wide[static_cast<std::size_t>(w)];
      for (const DrawItem& item : scratch.Bins[BinsOf(job, w) +
                                               static_cast<std::size_t>(band)]) {
        PixelPoint a{item.AX, item.AY}, b{item.BX, item.BY}, c{item.CX, item.CY};
        if (item.AX == WideCorners) {
          const WideTriangle& corners = wide[static_cast<uint16_t>(item.BX) | (std::size_t{static_cast<uint16_t>(item.BY)} << 16)];
          a = corners.A, b = corners.B, c = corners.C;
        }
        const uint32_t outline = lineOutlines ? line : item.Fill;
        if (job.mode == LinesMode) {
          DrawTriangleOutline(frame, clip, a, b, c, outline);
        } else {
          DrawSurfaceTriangle(frame, clip, a, b, c, item.Fill, outline);
        }
      }
    }
  });
}

// ---- Points mode ---------------------------------------------------------------------------------

// SortedPoints = Points, sorted by Pos z when asked (stable).
void RefreshSortedPoints(Mesh& mesh, bool sort, RenderScratch& scratch) {
  const std::size_t count = Count(mesh.Points.size());
  if (sort && count > 0) {
    scratch.SortKeys.resize(count);
    for (std::size_t i = 1; i <= count; ++i) {
      scratch.SortKeys[i - 1] = (static_cast<uint64_t>(DepthKey(mesh.Points[i].Pos.z)) << 32) | i;
    }
    if (SortDepthEntries(scratch.SortKeys, scratch.SortSpare)) {
      mesh.SortedPoints.resize(mesh.Points.size());
      mesh.SortedPoints[0] = mesh.Points[0];
      for (std::size_t k = 0; k < count; ++k) mesh.SortedPoints[k + 1] = mesh.Points[scratch.SortKeys[k] & 0xFFFFFFFFu];
      return;
    }
  }
  mesh.SortedPoints = mesh.Points;
}

void DrawPoints(const Mesh& mesh, const ViewerSettings& settings, ViewState& view) {
  FillFrame(view.Frame, common::PixelFromColorRef(settings.BColor));
  const uint32_t plain = common::PixelFromColorRef(settings.PointColor);
  for (std::size_t i = 1; i < mesh.SortedPoints.size(); ++i) {
    const MeshPoint& p = mesh.SortedPoints[i];
    const PixelPoint at = ToPixel(view.DrawOrigin.x + p.Screen.x, view.DrawOrigin.y + p.Screen.y);
    if (at.X == NoPixel) continue;
    FillCircle(view.Frame, at.X, at.Y, settings.PointSize,
               settings.Gradient != 0 ? common::PixelFromColorRef(p.GradientColor) : plain);
  }
}

}  // namespace

float FacingValue(const Vec3f& a, const Vec3f& b, const Vec3f& c, float pov) {
  const double ux = static_cast<double>(b.x) - a.x, uy = static_cast<double>(b.y) - a.y;
  const double vx = static_cast<double>(c.x) - a.x, vy = static_cast<double>(c.y) - a.y;
  const double nz = ux * vy - uy * vx;
  return static_cast<float>(RoundToEven(nz * static_cast<double>(pov)));
}

void Pipeline(Mesh& mesh, const ViewerSettings& settings, ViewState& view) {
  const FrameJob job = MakeJob(mesh, settings, view.Scratch);
  if (job.mode == PointsMode) {
    RefreshSortedPoints(mesh, settings.DepthSort == 1, view.Scratch);
    Project(mesh.SortedPoints);
    DrawPoints(mesh, settings, view);
    return;
  }
  if (job.mode != LinesMode && job.mode != SurfacesMode) {
    Project(mesh.Points);
    FillFrame(view.Frame, common::PixelFromColorRef(settings.BColor));
    return;
  }
  RenderScratch& scratch = view.Scratch;
  const DepthRange range = PreparePoints(mesh.Points, &mesh.Points, job, view.DrawOrigin, view.Frame, scratch);
  if (job.sort) {
    if (MeasureTriangles(mesh.Triangles, job, range, scratch)) {
      BinInOrder<false>(std::as_const(mesh.Triangles), settings, job, view.Frame, scratch);
    } else {
      SortEntries(job, range, scratch);
      MoveSortedAndBin(mesh, settings, job, !range.Finite, view.Frame, scratch);
    }
  } else if (job.facing) {
    BinInOrder<true>(mesh.Triangles, settings, job, view.Frame, scratch);
  } else {
    BinInOrder<false>(std::as_const(mesh.Triangles), settings, job, view.Frame, scratch);
  }
  DrawBinned(settings, job, view);
}

void DrawBlocks(const Mesh& mesh, const ViewerSettings& settings, ViewState& view) {
  FrameJob job = MakeJob(mesh, settings, view.Scratch);
  if (job.mode == PointsMode) {
    DrawPoints(mesh, settings, view);
    return;
  }
  if (job.mode != LinesMode && job.mode != SurfacesMode) {
    FillFrame(view.Frame, common::PixelFromColorRef(settings.BColor));
    return;
  }
  // Only the drawing: the current order, Screen and Facing values; nothing is measured or moved.
  job.sort = false;
  job.facing = false;
  RenderScratch& scratch = view.Scratch;
  PreparePoints(mesh.Points, nullptr, job, view.DrawOrigin, view.Frame, scratch);
  BinInOrder<false>(mesh.Triangles, settings, job, view.Frame, scratch);
  DrawBinned(settings, job, view);
}

void CycleColors(ViewerSettings& settings, ColorCycle& cycle) {
  const int32_t at = cycle.Counter;
  settings.BColor = (at >= 0 && at < static_cast<int32_t>(CycleColorRefs.size()))
                        ? CycleColorRefs[static_cast<std::size_t>(at)]
                        : settings.BackColor;
  cycle.Counter = (at >= 0 && at < 6) ? at + 1 : 0;
}

void RestoreDefaultColors(ViewerSettings& settings, const Mesh& mesh, ViewState& view) {
  settings.PointColor = 255;
  settings.LineColor = 65535;
  settings.TriangleColor = 128;
  DrawBlocks(mesh, settings, view);
}

}  // namespace viewer
