#pragma once
// The frame's projection phase, over the points: Project (Screen = Pos x, y) and what the later
// phases look up per corner, packed by point.

#include "common/pixel_image.h"
#include "viewer/render/frame_plan.h"

namespace viewer::frame {

// Screen = ProjectPos(Pos) for every point of in when project is given (it is in itself; DrawBlocks
// passes nothing and keeps the Screen values). Then, packed for the triangles' look-ups: every point's
// corner pixel (DrawOrigin + Screen; unrounded too for the depth test), its Pos when the triangles are measured (sort
// or facing), shaded or depth-tested (in perspective with x, y projected, for the facing test, and Pos itself apart for
// the shading), and with several workers how many corner pixels fall in every row of the frame, by which the bands of
// rows are cut. Returns the range of Pos z over the points when the job sorts.
DepthRange ProjectPoints(const MeshPoints& in, MeshPoints* project, const FrameJob& job, Vec2f origin,
                         const common::PixelImage& frame, RenderScratch& scratch);

}  // namespace viewer::frame
