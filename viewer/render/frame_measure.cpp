/*
 * Gives every triangle its depth and, where asked, its facing value in one parallel pass, reading
 * the corner positions that ProjectPoints packed into scratch.Positions. Each piece writes its own
 * share of Depth and SortKeys and its own histograms, so the workers share no counters. Afterwards
 * the calling thread joins the pieces' findings into one answer on whether the order already
 * holds.
 */
#include "viewer/render/frame_measure.h"

#include <vector>

#include "viewer/render/depth_sort.h"

namespace viewer::frame {

bool MeasureTriangles(MeshTriangles& triangles, const FrameJob& job, const DepthRange& range, RenderScratch& scratch) {
  const std::size_t n = Count(triangles.size());
  SizeForOverwrite(scratch.Depth, n);
  SizeForOverwrite(scratch.SortKeys, n);
  scratch.Counts.assign(static_cast<std::size_t>(job.Pieces) * kBuckets, 0);
  scratch.DrawnCounts.assign(static_cast<std::size_t>(job.Pieces) * kBuckets, 0);
  const bool levels = range.Finite;
  const double low = range.Min;
  const double span = static_cast<double>(range.Max) - low;
  // Stretches the range over 0 to kLevelMax: depths from 10 to 30 give kLevelMax / 20 per unit. A
  // flat range, or one without points, gets scale 0 instead of a division by zero.
  const double scale = span > 0 ? kLevelMax / span : 0.0;
  const FacingOf facingOf(job, scratch);
  // Elements of char, not bool: vector<bool> packs its flags into shared words, which workers
  // could not set side by side.
  std::vector<char> inOrder(static_cast<std::size_t>(job.Pieces), 1);
  RunPieces(scratch, job, [&](int32_t piece) {
    uint32_t* high = Counts(scratch, piece);
    uint32_t* drawn = DrawnCounts(scratch, piece);
    const Vec3f* positions = scratch.Positions.data();
    const std::size_t positionArray = scratch.Positions.size();
    float* depths = scratch.Depth.data();
    uint64_t* keys = scratch.SortKeys.data();
    bool sorted = true;
    float previous = -std::numeric_limits<float>::infinity();
    const std::size_t end = ShareBegin(n, piece + 1, job.Pieces);
    constexpr std::size_t kAhead = 16;
    for (std::size_t j = ShareBegin(n, piece, job.Pieces); j < end; ++j) {
      // After a sort the corners of neighbouring triangles lie far apart in Points.
      if (j + kAhead < end) facingOf.Prefetch(triangles[j + 1 + kAhead]);
      MeshTriangle& t = triangles[j + 1];
      const bool corners = HasCorners(t, positionArray);
      // For a missing corner, index 0 just gives the references something to bind to; the results
      // below are then set to 0 without reading them.
      const Vec3f& a = positions[corners ? At(t.A) : 0];
      const Vec3f& b = positions[corners ? At(t.B) : 0];
      const Vec3f& c = positions[corners ? At(t.C) : 0];
      if (job.Facing) t.Facing = corners ? FacingValue(a, b, c, job.Pov) : 0.0f;
      const float depth = corners ? (a.z + b.z + c.z) / 3.0f : 0.0f;
      depths[j] = depth;
      // Equal depths count as in order.
      sorted = sorted && !(depth < previous);
      previous = depth;
      if (levels) {
        const uint32_t level = LevelOf(depth, low, scale);
        // With the level above the index, comparing entries orders them by level and then by array
        // position: level 5 at j = 6 ends in index 7.
        keys[j] = (static_cast<uint64_t>(level) << kLevelShift) | (j + 1);
        ++high[level >> kLowBits];
        // Facing was set above in this same step, as PlanFrame makes Cull equal to Facing.
        drawn[level >> kLowBits] += corners && job.Triangles && (!job.Cull || t.Facing > 0) ? 1u : 0u;
      }
    }
    inOrder[static_cast<std::size_t>(piece)] = sorted;
  });
  bool sorted = std::all_of(inOrder.begin(), inOrder.end(), [](char c) { return c != 0; });
  // Each piece started from minus infinity, so the pair across each seam is still unchecked: if
  // piece 1 starts at 5, Depth[5] is compared with Depth[4]. The bounds on first skip seams at
  // either end, which empty shares produce.
  for (int32_t w = 1; sorted && w < job.Pieces; ++w) {
    const std::size_t first = ShareBegin(n, w, job.Pieces);
    if (first > 0 && first < n && scratch.Depth[first] < scratch.Depth[first - 1]) sorted = false;
  }
  return sorted;
}

}  // namespace viewer::frame
