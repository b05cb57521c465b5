#include "viewer/render/depth_sort.h"

#include <algorithm>
#include <array>

namespace viewer {

bool SortDepthEntries(MeshArray<uint64_t>& entries, MeshArray<uint64_t>& spare) {
  const std::size_t n = entries.size();
  // Three passes of 11 bits over the key (bits 32 to 63), least significant digit first; each pass
  // is stable, so equal keys keep their positions. All three histograms come from one read.
  constexpr int kBits = 11;
  constexpr std::size_t kBuckets = std::size_t{1} << kBits;
  constexpr int kShifts[3] = {32, 32 + kBits, 32 + 2 * kBits};
  std::array<std::array<std::size_t, kBuckets>, 3> count{};
  bool sorted = true;
  uint64_t previousKey = 0;
  for (const uint64_t entry : entries) {
    const uint64_t key = entry >> 32;
    sorted = sorted && key >= previousKey;
    previousKey = key;
    for (int pass = 0; pass < 3; ++pass) ++count[pass][(entry >> kShifts[pass]) & (kBuckets - 1)];
  }
  if (sorted) return false;

  frame::SizeForOverwrite(spare, n);
  for (int pass = 0; pass < 3; ++pass) {
    auto& c = count[pass];
    // A digit shared by every entry moves nothing.
    if (std::any_of(c.begin(), c.end(), [n](std::size_t k) { return k == n; })) continue;
    std::size_t offset = 0;
    for (std::size_t& k : c) {
      const std::size_t here = k;
      k = offset;
      offset += here;
    }
    const int shift = kShifts[pass];
    for (const uint64_t entry : entries) spare[c[(entry >> shift) & (kBuckets - 1)]++] = entry;
    entries.swap(spare);
  }
  return true;
}

namespace frame {
namespace {

// The cost of moving a triangle to its sorted place and of filing it for drawing, in the same unit:
// measured on large frames, filing (the corner pixels looked up, the item stored) costs several
// moves. The pieces of the move are cut by this work rather than by the number of triangles, as the
// triangles that face away (half of a closed mesh, and all in one half of the depth order) are only
// moved.
constexpr uint64_t kMoveWork = 1;
constexpr uint64_t kFileWork = 3;

// One stable counting pass over the entries on digit (entry >> shift) & (kBuckets - 1), using the
// per-piece histograms in Counts(p).
void ScatterPass(const FrameJob& job, int shift, RenderScratch& scratch) {
  const std::size_t n = scratch.SortKeys.size();
  // A digit every entry shares moves nothing.
  for (uint32_t bucket = 0; bucket < kBuckets; ++bucket) {
    std::size_t total = 0;
    for (int32_t w = 0; w < job.Pieces; ++w) total += Counts(scratch, w)[bucket];
    if (total == n) return;
    if (total != 0) break;
  }
  // Offsets: bucket by bucket, and within a bucket piece by piece, so the pass stays stable.
  uint32_t offset = 0;
  for (uint32_t bucket = 0; bucket < kBuckets; ++bucket) {
    for (int32_t w = 0; w < job.Pieces; ++w) {
      uint32_t& c = Counts(scratch, w)[bucket];
      const uint32_t here = c;
      c = offset;
      offset += here;
    }
  }
  SizeForOverwrite(scratch.SortSpare, n);
  RunPieces(scratch, job, [&](int32_t piece) {
    uint32_t* next = Counts(scratch, piece);
    const uint64_t* keys = scratch.SortKeys.data();
    uint64_t* out = scratch.SortSpare.data();
    const std::size_t end = ShareBegin(n, piece + 1, job.Pieces);
    for (std::size_t k = ShareBegin(n, piece, job.Pieces); k < end; ++k) {
      out[next[(keys[k] >> shift) & (kBuckets - 1)]++] = keys[k];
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
  constexpr int kPassBits = 7;
  static_assert(3 * kPassBits == kLowBits);
  for (int shift = kLevelShift; shift < kHighShift; shift += kPassBits) {
    constexpr uint64_t mask = (uint64_t{1} << kPassBits) - 1;
    std::array<uint32_t, 1u << kPassBits> count{};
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

// Where every piece of the move starts so the pieces carry equal work, from the work of every
// high-digit bucket: cut inside a bucket in proportion to its work.
std::vector<std::size_t> BalancedCuts(const FrameJob& job, const RenderScratch& scratch) {
  const std::vector<uint64_t>& work = scratch.BucketWork;
  const std::vector<std::size_t>& start = scratch.BucketStart;
  uint64_t total = 0;
  for (const uint64_t w : work) total += w;
  std::vector<std::size_t> cuts(static_cast<std::size_t>(job.Pieces) + 1, start.back());
  cuts[0] = 0;
  uint64_t before = 0;  // the work of the buckets before bucket
  std::size_t bucket = 0;
  for (int32_t w = 1; w < job.Pieces; ++w) {
    const uint64_t target = static_cast<uint64_t>(static_cast<double>(total) * w / job.Pieces);
    while (bucket < work.size() && before + work[bucket] <= target) before += work[bucket++];
    if (bucket == work.size()) break;
    const std::size_t size = start[bucket + 1] - start[bucket];
    cuts[static_cast<std::size_t>(w)] =
        start[bucket] + static_cast<std::size_t>(static_cast<double>(size) * static_cast<double>(target - before) /
                                                 static_cast<double>(work[bucket]));
  }
  return cuts;
}

// Puts the entries from begin to end (whole runs of one level) in the exact order of depth, keeping
// equal depths in array order.
void RestoreExactOrder(uint64_t* keys, std::size_t begin, std::size_t end, const float* depth) {
  for (std::size_t k = begin; k < end;) {
    std::size_t runEnd = k + 1;
    while (runEnd < end && (keys[runEnd] >> kLevelShift) == (keys[k] >> kLevelShift)) ++runEnd;
    if (runEnd - k > 32) {
      // A long run (depths crowded far below the range's resolution): a stable sort by depth, as
      // insertion would cost the square of its length. Most such runs are faces in one plane (the
      // cells of a block scene side by side), whose equal depths are in order already.
      const auto lower = [&](uint64_t x, uint64_t y) {
        return depth[(x & kIndexMask) - 1] < depth[(y & kIndexMask) - 1];
      };
      if (!std::is_sorted(keys + k, keys + runEnd, lower)) std::stable_sort(keys + k, keys + runEnd, lower);
      k = runEnd;
      continue;
    }
    // Insertion by exact depth; only strictly greater depths move, so equal ones keep their order.
    for (std::size_t i = k + 1; i < runEnd; ++i) {
      const uint64_t entry = keys[i];
      const float d = depth[(entry & kIndexMask) - 1];
      std::size_t at = i;
      while (at > k && depth[(keys[at - 1] & kIndexMask) - 1] > d) {
        keys[at] = keys[at - 1];
        --at;
      }
      keys[at] = entry;
    }
    k = runEnd;
  }
}

}  // namespace

void SortTriangleEntries(const FrameJob& job, const DepthRange& range, RenderScratch& scratch) {
  MeshArray<uint64_t>& keys = scratch.SortKeys;
  const std::size_t n = keys.size();
  std::vector<std::size_t>& starts = scratch.PieceStart;
  starts.assign(static_cast<std::size_t>(job.Pieces) + 1, n);
  starts[0] = 0;
  if (!range.Finite) {
    for (std::size_t j = 0; j < n; ++j)
      keys[j] = (static_cast<uint64_t>(DepthKey(scratch.Depth[j])) << kLevelShift) | (j + 1);
    SortDepthEntries(keys, scratch.SortSpare);
    for (int32_t w = 1; w < job.Pieces; ++w) starts[static_cast<std::size_t>(w)] = ShareBegin(n, w, job.Pieces);
    return;
  }
  // Where every high-digit bucket will start, from the histograms the measuring made, and how much
  // work its triangles will make for the move.
  std::vector<std::size_t>& bucketStart = scratch.BucketStart;
  bucketStart.assign(kBuckets + 1, 0);
  scratch.BucketWork.assign(kBuckets, 0);
  for (uint32_t bucket = 0; bucket < kBuckets; ++bucket) {
    std::size_t total = 0, drawn = 0;
    for (int32_t w = 0; w < job.Pieces; ++w) {
      total += Counts(scratch, w)[bucket];
      drawn += DrawnCounts(scratch, w)[bucket];
    }
    bucketStart[bucket + 1] = bucketStart[bucket] + total;
    scratch.BucketWork[bucket] = total * kMoveWork + drawn * kFileWork;
  }
  // First by the high digit: after a small turn the entries hardly move, so this pass reads and
  // writes almost in order; then every bucket by itself, in the cache.
  ScatterPass(job, kHighShift, scratch);
  RunPieces(scratch, job, [&](int32_t piece) {
    std::vector<uint64_t> spare;
    const std::size_t from = ShareBegin(n, piece, job.Pieces), to = ShareBegin(n, piece + 1, job.Pieces);
    const auto firstBucket = static_cast<std::size_t>(
        std::lower_bound(bucketStart.begin(), bucketStart.end() - 1, from) - bucketStart.begin());
    uint64_t* k = keys.data();
    for (std::size_t bucket = firstBucket; bucket < kBuckets && bucketStart[bucket] < to; ++bucket) {
      SortBucket(k + bucketStart[bucket], k + bucketStart[bucket + 1], spare);
    }
  });
  // The pieces of the move, each starting at the start of a run of one level so that each run is
  // put in exact order by one piece.
  const std::vector<std::size_t> balanced = BalancedCuts(job, scratch);
  for (int32_t w = 1; w < job.Pieces; ++w) {
    std::size_t k = std::max(balanced[static_cast<std::size_t>(w)], starts[static_cast<std::size_t>(w) - 1]);
    while (k > 0 && k < n && (keys[k] >> kLevelShift) == (keys[k - 1] >> kLevelShift)) ++k;
    starts[static_cast<std::size_t>(w)] = k;
  }
  RunPieces(scratch, job, [&](int32_t piece) {
    RestoreExactOrder(keys.data(), starts[static_cast<std::size_t>(piece)], starts[static_cast<std::size_t>(piece) + 1],
                      scratch.Depth.data());
  });
}

void SortPoints(Mesh& mesh, bool sort, RenderScratch& scratch) {
  const std::size_t count = Count(mesh.Points.size());
  if (sort && count > 0) {
    SizeForOverwrite(scratch.SortKeys, count);
    for (std::size_t i = 1; i <= count; ++i) {
      scratch.SortKeys[i - 1] = (static_cast<uint64_t>(DepthKey(mesh.Points[i].Pos.z)) << 32) | i;
    }
    if (SortDepthEntries(scratch.SortKeys, scratch.SortSpare)) {
      mesh.SortedPoints.resize(mesh.Points.size());
      mesh.SortedPoints[0] = mesh.Points[0];
      for (std::size_t k = 0; k < count; ++k) mesh.SortedPoints[k + 1] = mesh.Points[scratch.SortKeys[k] & kIndexMask];
      return;
    }
  }
  mesh.SortedPoints = mesh.Points;
}

}  // namespace frame
}  // namespace viewer
