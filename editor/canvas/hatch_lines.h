#pragma once
// Hatch fills as lines, for surfaces that draw vector graphics: a vector file has no pixel pattern
// that every program shows alike, so a hatch becomes the line segments of its pattern cut to the
// shape's outline. The lines are those of the canvas's 8 x 8 patterns: pitch apart, through the
// origin of the canvas.

#include <cstdint>
#include <span>
#include <vector>

#include "editor/canvas/surface.h"

namespace editor {

struct HatchSegment {
  SurfacePoint From;
  SurfacePoint To;
  bool operator==(const HatchSegment&) const = default;
};

// The segments of hatch style (kHatchHorizontal ... kHatchDiagonalCross; none for others) inside the
// polygon (even-odd rule, which for the canvas's convex shapes is their inside): horizontal lines at
// y = k pitch, vertical at x = k pitch, forward diagonals (top-left to bottom-right) on x - y = k pitch,
// backward diagonals on x + y = k pitch; lines that only touch the outline are left out. At most
// maxSegments (a shape far larger than its pitch gets
// none rather than millions).
std::vector<HatchSegment> HatchSegments(std::span<const SurfacePoint> polygon, int32_t style, double pitch,
                                        std::size_t maxSegments = 100000);

// The outline of the ellipse inscribed in the box from (x1, y1) to (x2, y2), as a polygon of
// segments corners on it.
std::vector<SurfacePoint> EllipseOutline(double x1, double y1, double x2, double y2, int32_t segments = 96);

// The outline of a box from (x1, y1) to (x2, y2) whose corners are quarter ellipses of cornerWidth x
// cornerHeight (0: square corners), as a polygon.
std::vector<SurfacePoint> RoundedBoxOutline(double x1, double y1, double x2, double y2, double cornerWidth,
                                            double cornerHeight, int32_t segmentsPerCorner = 16);

}  // namespace editor
