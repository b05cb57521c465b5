#pragma once
// The frame's binning phase: every triangle to be drawn is filed, with its corner pixels and fill
// colour, under each band of rows of the frame it spans, so the drawing can go band by band on
// several workers and still give every pixel its triangles in array order.

#include "common/pixel_image.h"
#include "viewer/render/frame_plan.h"
#include "viewer/render/viewer_settings.h"

namespace viewer::frame {

// Files every drawn triangle in array order (scratch.Bins), piece by piece, after cutting the frame
// into job.Bands bands of rows.
void BinInOrder(const MeshTriangles& triangles, const ViewerSettings& settings, const FrameJob& job,
                const common::PixelImage& frame, RenderScratch& scratch);

// The same, setting every triangle's Facing on the way (a frame that culls without the sort).
void BinInOrderSettingFacing(MeshTriangles& triangles, const ViewerSettings& settings, const FrameJob& job,
                             const common::PixelImage& frame, RenderScratch& scratch);

// Moves the triangles into the order of scratch.SortKeys (SortTriangleEntries) and files them as
// they arrive there, in the pieces scratch.PieceStart gives.
void BinSorted(MeshTriangles& triangles, const ViewerSettings& settings, const FrameJob& job,
               const common::PixelImage& frame, RenderScratch& scratch);

// Where the bins of a piece of the triangle order start in scratch.Bins (one bin per band).
std::size_t BinsOf(const FrameJob& job, int32_t piece);

}  // namespace viewer::frame
