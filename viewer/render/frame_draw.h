#pragma once
// The frame's drawing phase (DrawBlocks' own work): the frame cleared to BColor and the filed
// triangles drawn band by band, or the points drawn as circles.

#include "viewer/render/frame_plan.h"
#include "viewer/render/viewer_settings.h"

namespace viewer::frame {

// Clears every band of rows to BColor and draws the triangles filed for it (frame_bins), from the
// bins of every piece in order, so each pixel sees the triangles in array order whatever the number
// of workers: outlines in lines mode, filled triangles with their outlines in surfaces mode.
void DrawBins(const ViewerSettings& settings, const FrameJob& job, ViewState& view);

// Clears the frame to BColor and draws every point of SortedPoints, in order, as a circle of
// PointSize: in its GradientColor when Gradient is set, otherwise in PointColor.
void DrawPoints(const Mesh& mesh, const ViewerSettings& settings, ViewState& view);

}  // namespace viewer::frame
