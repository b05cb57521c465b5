#pragma once
// The frame: depth sort (painter's algorithm, no depth buffer), back-face test, projection and the
// drawing of points, outlines or surfaces into the view's off-screen frame. The shell shows the frame
// (view.Frame) once one of these returns; nothing here shows anything half drawn.

#include <cstdint>

#include "viewer/render/facing.h"
#include "viewer/render/view_state.h"
#include "viewer/render/viewer_settings.h"
#include "viewer/scene/mesh.h"

namespace viewer {

// A complete frame from the mesh and the settings: fill with BColor; with DepthSort 1 sort
// SortedPoints (points mode, a fresh copy of Points) or Triangles itself (lines, surfaces) by depth,
// ascending, keeping the order of equal depths; in points mode without the sort copy Points to
// SortedPoints as they are; with BackFace 1 in surfaces mode set every triangle's Facing; Project
// the array to be drawn; DrawBlocks. The order of Triangles it leaves is where the next frame starts.
// A triangle naming a point that does not exist gets depth 0 and Facing 0 and is never drawn.
void Pipeline(Mesh& mesh, const ViewerSettings& settings, ViewState& view);

// Only the drawing: clear to BColor and draw in the current order with the current Screen and
// Facing values. DisplayType other than 1, 2, 3 draws only the background; BackFace other than 0
// and 1 draws no surface; TColorScheme other than 0, 1, 2 fills with the previous triangle's fill
// colour, black for the first.
void DrawBlocks(const Mesh& mesh, const ViewerSettings& settings, ViewState& view);

// The background colour cycle: dark red, dark green, dark blue, dim grey, black, white, then the
// BackColor the user last picked. The counter starts at 0 with every run of the program.
struct ColorCycle {
  int32_t Counter = 0;
};
// BColor = the cycle's colour at the counter, then the counter steps on (6 wraps to 0). The caller
// then runs Pipeline.
void CycleColors(ViewerSettings& settings, ColorCycle& cycle);

// PointColor 255, LineColor 65535, TriangleColor 128, then DrawBlocks; the background stays.
void RestoreDefaultColors(ViewerSettings& settings, const Mesh& mesh, ViewState& view);

}  // namespace viewer
