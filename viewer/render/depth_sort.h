#pragma once
// The depth sort of the painter's algorithm: a stable ascending order of 32-bit float keys, by a
// radix sort whose cost does not grow with disorder, and which returns at once for keys already in
// order (a still view, or a sort with nothing moved). The frame's triangle order is made here too,
// from the entries the measuring phase (frame_measure) makes.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "viewer/render/frame_plan.h"

namespace viewer {

// An unsigned key that orders as the float does (-0 and +0 alike; NaN after +infinity).
inline uint32_t DepthKey(float z) {
  const float normal = z + 0.0f;  // -0 becomes +0
  const auto bits = std::bit_cast<uint32_t>(normal);
  return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

// entries: DepthKey << 32 | original position. Sorts them by key, ascending, keeping the order of
// equal keys (so by position). spare is scratch space of any size. Returns false when the entries
// were already in order and nothing moved.
bool SortDepthEntries(MeshArray<uint64_t>& entries, MeshArray<uint64_t>& spare);

namespace frame {

// The triangle sort. Depths are first mapped onto 32-bit whole numbers (levels) by a non-decreasing
// linear map over the frame's depth range. The entries (level, triangle index) are spread over 2,048
// buckets by the level's high 11 bits, stably, and every bucket is then sorted by its entries' value,
// which orders them by level and keeps equal levels in array order. Triangles whose depths differ
// map to different levels or, rarely at this resolution, share one; only within such a shared run is
// the exact float order restored (keeping equal depths in array order). The map never reverses two
// depths, so the result is exactly the stable ascending order of the depths.
// Depths that are not all finite numbers (a view zoomed past the float range) use exact 32-bit keys
// and the plain sort instead: entry = DepthKey << 32 | triangle index. Either way the triangle index
// (from 1) is the entry's low 32 bits.
constexpr int kHighBits = 11;
constexpr int kLowBits = 21;
constexpr uint32_t kBuckets = 1u << kHighBits;
constexpr double kLevelMax = 4294967295.0;  // 2^32 - 1
constexpr int kLevelShift = 32;             // entry = level << kLevelShift | triangle index
constexpr int kHighShift = kLevelShift + kLowBits;
constexpr uint64_t kIndexMask = 0xFFFFFFFFu;

// The level of a depth over a range from low with scale = kLevelMax / its span. Clamped: a mean may
// round a hair past the range, and +-infinity comes from an overflowing sum.
inline uint32_t LevelOf(float depth, double low, double scale) {
  const double v = (static_cast<double>(depth) - low) * scale;
  return !(v > 0) ? 0u : (v >= kLevelMax ? 0xFFFFFFFFu : static_cast<uint32_t>(v));
}

// Piece p's histogram of the levels' high bits, turned into its scatter offsets by the sort.
inline uint32_t* Counts(RenderScratch& scratch, int32_t p) {
  return scratch.Counts.data() + static_cast<std::size_t>(p) * kBuckets;
}

// Piece p's count, by the same digit, of the triangles that will be filed for drawing (as far as
// the measuring knows: those with corners that face the viewer when culling).
inline uint32_t* DrawnCounts(RenderScratch& scratch, int32_t p) {
  return scratch.DrawnCounts.data() + static_cast<std::size_t>(p) * kBuckets;
}

// Sorts scratch.SortKeys, the entries MeasureTriangles made, into the stable ascending order of the
// triangles' depths (scratch.Depth), and cuts the sorted entries into the job's pieces for the move
// of the triangles (scratch.PieceStart, job.Pieces + 1 positions): pieces of about equal work, as a
// triangle that will be drawn costs more to move and file than one that will not.
void SortTriangleEntries(const FrameJob& job, const DepthRange& range, RenderScratch& scratch);

// Points mode: SortedPoints = Points, sorted by Pos z (stably) when sort is set.
void SortPoints(Mesh& mesh, bool sort, RenderScratch& scratch);

}  // namespace frame
}  // namespace viewer
