#pragma once
// The frame's measuring phase, over the triangles: every triangle's depth (its sort key) and, when the
// frame culls, its facing value (Facing), with what the depth sort needs to order them.

#include "viewer/render/facing.h"
#include "viewer/render/frame_plan.h"

namespace viewer::frame {

// For every triangle (the sort being on), with job.Facing, its Facing, stored in the triangle itself;
// for the depth sort, its depth (the mean Pos z of its corners, as SortDepthOf gives it) in
// scratch.Depth and, when range is finite, its sort entry (level and index) in scratch.SortKeys with
// every piece's histograms of the levels' high digit (scratch.Counts) and of those that will be drawn
// (scratch.DrawnCounts). A triangle naming a point that does not exist gets depth 0 and Facing 0.
// Returns whether the depths were already in ascending order, so nothing needs to move.
bool MeasureTriangles(MeshTriangles& triangles, const FrameJob& job, const DepthRange& range, RenderScratch& scratch);

// The facing value of one triangle from the positions ProjectPoints packed, for the binning of a frame
// that culls without the sort: that phase sets it as it goes.
class FacingOf {
 public:
  FacingOf(const FrameJob& job, const RenderScratch& scratch)
      : positions_(scratch.Positions.data()), count_(scratch.Positions.size()), pov_(job.Pov) {}

  float operator()(const MeshTriangle& t) const {
    return HasCorners(t, count_) ? FacingValue(positions_[At(t.A)], positions_[At(t.B)], positions_[At(t.C)], pov_)
                                 : 0.0f;
  }

  // Asks for the corners of a triangle that will be measured a few steps later.
  void Prefetch(const MeshTriangle& t) const {
    if (!HasCorners(t, count_)) return;
    frame::Prefetch(&positions_[At(t.A)]);
    frame::Prefetch(&positions_[At(t.B)]);
    frame::Prefetch(&positions_[At(t.C)]);
  }

 private:
  const Vec3f* positions_;
  std::size_t count_;
  float pov_;
};

}  // namespace viewer::frame
