#pragma once
// The frame written as plainly as it can be: Pipeline's steps one after the other on one thread, a
// library sort for the depth order, and every element drawn on the whole frame by the raster's own
// calls. Pipeline (phases on several threads, bins of rows, radix sorts) must give the same frame and
// leave the mesh the same, pixel for pixel and bit for bit; the tests hold the two together.

#include "viewer/render/view_state.h"
#include "viewer/render/viewer_settings.h"
#include "viewer/scene/mesh.h"

namespace viewer {

// Pipeline's frame: fill with BColor; with DepthSort 1 sort SortedPoints (points mode, a fresh copy
// of Points) or Triangles (lines, surfaces) stably by depth, ascending; in points mode without the
// sort copy Points to SortedPoints; with BackFace 1 in surfaces mode set every triangle's Facing;
// Project the array to be drawn; PlainDrawBlocks.
void PlainPipeline(Mesh& mesh, const ViewerSettings& settings, ViewState& view);

// DrawBlocks' frame: clear to BColor and draw in the current order with the current Screen and
// Facing values.
void PlainDrawBlocks(const Mesh& mesh, const ViewerSettings& settings, ViewState& view);

}  // namespace viewer
