/*
 * Walks the points once, in parallel pieces, and leaves behind arrays indexed like the points
 * themselves, so that a triangle's corner numbers look up pixels and positions directly. All
 * arrays are sized before the pieces run, and each piece writes its own indexes, its own row
 * counts and its own depth range. The calling thread merges the ranges at the end.
 */
#include "viewer/render/frame_project.h"

#include <vector>

#include "viewer/render/raster.h"

namespace viewer::frame {

DepthRange ProjectPoints(const MeshPoints& in, MeshPoints* project, const FrameJob& job, Vec2f origin,
                         const common::PixelImage& frame, RenderScratch& scratch) {
  const std::size_t n = in.size();
  const bool section = job.Section.On;
  const bool measure = job.Sort || job.Facing || job.Shade || job.Depth || section;
  if (measure) SizeForOverwrite(scratch.Positions, n);
  SizeForOverwrite(scratch.Pixels, n);
  if (job.Depth) SizeForOverwrite(scratch.Spots, n);
  // In perspective the facing test takes the projected corners (Positions x, y), the shading and the
  // section's cut the positions themselves (Spatial).
  const bool perspective = job.Projection.Perspective;
  const bool spatial = perspective && (job.Shade || section);
  if (spatial) SizeForOverwrite(scratch.Spatial, n);
  if (section) SizeForOverwrite(scratch.Heights, n);
  const auto height = static_cast<std::size_t>(frame.Height);
  // One block of Height counters per piece: at height 120, piece 2 starts at 240. With a single
  // piece the array stays empty and nothing is counted.
  scratch.RowCounts.assign(job.Pieces > 1 ? static_cast<std::size_t>(job.Pieces) * height : 0, 0);
  std::vector<DepthRange> ranges(static_cast<std::size_t>(job.Pieces));
  // The optional looks' extra work per point is kept out of the default frame's loop.
  const bool looks = perspective || job.Depth || section;
  const auto run = [&]<bool Looks>(int32_t piece) {
    DepthRange range;
    uint32_t* rows = job.Pieces > 1 ? scratch.RowCounts.data() + static_cast<std::size_t>(piece) * height : nullptr;
    const std::size_t end = ShareBegin(n, piece + 1, job.Pieces);
    for (std::size_t i = ShareBegin(n, piece, job.Pieces); i < end; ++i) {
      const MeshPoint& p = in[i];
      // Without project, the Screen value already stored is used as it is.
      Vec2f screen = p.Screen;
      if constexpr (Looks) {
        if (project != nullptr) screen = ProjectPos(p.Pos, job.Projection);
        // In perspective x and y are projected but z stays that of Pos, so the depths
        // MeasureTriangles averages are unchanged.
        if (measure) scratch.Positions[i] = perspective ? Vec3f{screen.x, screen.y, p.Pos.z} : p.Pos;
        if (spatial) scratch.Spatial[i] = p.Pos;
        if (section) scratch.Heights[i] = p.Orig.z;
      } else {
        if (project != nullptr) screen = Vec2f{p.Pos.x, p.Pos.y};
        if (measure) scratch.Positions[i] = p.Pos;
      }
      if (project != nullptr) (*project)[i].Screen = screen;
      const Vec2f spot{origin.x + screen.x, origin.y + screen.y};
      if constexpr (Looks) {
        if (job.Depth) scratch.Spots[i] = spot;
      }
      const PixelPoint pixel = ToPixel(spot.x, spot.y);
      scratch.Pixels[i] = pixel;
      if (rows != nullptr && pixel.X >= 0 && pixel.X < frame.Width && pixel.Y >= 0 && pixel.Y < frame.Height) {
        ++rows[static_cast<std::size_t>(pixel.Y)];
      }
      // Slot 0 is packed like the rest to keep the numbering, but it is no point and must not
      // widen the range.
      if (job.Sort && i > 0) {
        const float z = p.Pos.z;
        // Kept apart from Min and Max because std::min and std::max, called in this order, pass
        // over a NaN and would hide it.
        range.Finite = range.Finite && std::isfinite(z);
        range.Min = std::min(range.Min, z);
        range.Max = std::max(range.Max, z);
      }
    }
    ranges[static_cast<std::size_t>(piece)] = range;
  };
  RunPieces(scratch, job, [&](int32_t piece) {
    if (looks) {
      run.template operator()<true>(piece);
    } else {
      run.template operator()<false>(piece);
    }
  });
  // A piece without points leaves infinity and minus infinity, which change nothing in the merge.
  // When the job does not sort, the result is that same empty range.
  DepthRange all;
  for (const DepthRange& r : ranges) {
    all.Finite = all.Finite && r.Finite;
    all.Min = std::min(all.Min, r.Min);
    all.Max = std::max(all.Max, r.Max);
  }
  return all;
}

}  // namespace viewer::frame
