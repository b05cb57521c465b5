#pragma once
// The measuring tool's pick: the triangle nearest the viewer under a point of the drawing area, found
// by casting a ray through the mesh as the frame shows it (orthographic or in perspective), not by
// reading pixels, and the place it hits in the model's own coordinates. Also the marks the tool draws
// over a finished frame.

#include <cmath>
#include <cstdint>
#include <optional>

#include "common/pixel_image.h"
#include "viewer/render/view_state.h"
#include "viewer/render/view_transform.h"
#include "viewer/scene/mesh.h"

namespace viewer {

// A place on the surface: the corners of the triangle hit (point indices, which no frame reorders)
// and its weights on them, so the place follows the model as the view turns.
struct SurfacePoint {
  int32_t A = 0, B = 0, C = 0;
  double WeightB = 0, WeightC = 0;  // the weight of A is 1 - WeightB - WeightC
};

// The place in Orig (model) or Pos (view) coordinates.
Vec3f ModelPlace(const Mesh& mesh, const SurfacePoint& at);
Vec3f ViewPlace(const Mesh& mesh, const SurfacePoint& at);

// The nearest triangle (of any facing) under the drawing-area point (x, y) in pixels, for the
// frame's projection and drawing origin; nothing when no triangle lies there. Every triangle is
// tested, without an index built beforehand, a big mesh in shares on a few threads. Places above
// cutHeight (in the model's z, Orig), which the section hides, are passed over.
std::optional<SurfacePoint> PickSurface(const Mesh& mesh, const Projection& projection, Vec2f drawOrigin, double x,
                                        double y, float cutHeight = INFINITY);

// Draws the marks of up to two measured places over the frame: a cross at each, and a line between
// them, in colour (0xFFRRGGBB) with a one-pixel black edge so they show on any surface.
void DrawMeasureMarks(common::PixelImage& frame, const Mesh& mesh, const Projection& projection, Vec2f drawOrigin,
                      const SurfacePoint* places, int count, uint32_t colour);

}  // namespace viewer
