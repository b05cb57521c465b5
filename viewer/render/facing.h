#pragma once
// The back-face value of a triangle, from which culling decides whether it faces the viewer.

#include "viewer/render/raster.h"
#include "viewer/scene/mesh.h"

namespace viewer {

// The back-face value of triangle a, b, c: N = (b - a) x (c - a); N z x pov rounded to the nearest
// whole number, halves to even. The triangle faces the viewer when this is > 0 (its corners run
// clockwise on the screen). The frame uses -pov for a model whose y axis points up (Mesh::YUp), as
// its positions are mirrored in y for the screen: its facing triangles' corners run anticlockwise.
// Inline: the frame calls it for every triangle.
inline float FacingValue(const Vec3f& a, const Vec3f& b, const Vec3f& c, float pov) {
  const double ux = static_cast<double>(b.x) - a.x, uy = static_cast<double>(b.y) - a.y;
  const double vx = static_cast<double>(c.x) - a.x, vy = static_cast<double>(c.y) - a.y;
  const double nz = ux * vy - uy * vx;
  return static_cast<float>(RoundToEven(nz * static_cast<double>(pov)));
}

}  // namespace viewer
