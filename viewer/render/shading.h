#pragma once
// Shaded surfaces: a surface's fill colour scaled by a light from the viewer, flat per triangle. The
// light is an ambient part plus a diffuse part from the triangle's normal: a face turned toward the
// viewer is drawn in its full colour, one seen edge on in the ambient part of it. Both sides of a
// triangle are lit alike, so an unculled inside looks as its outside does.

#include <cmath>
#include <cstdint>

#include "viewer/scene/mesh.h"

namespace viewer {

inline constexpr double kAmbientLight = 0.3;

// The light on triangle a, b, c as a factor of 0 to 256: 256 x (ambient + (1 - ambient) x |cos|), the
// cosine between its normal and the direction toward the viewer (z). A triangle without a normal
// (no area, or corners that are not numbers) gets the ambient part. Inline: the frame calls it for
// every triangle it draws shaded.
inline int32_t LightOf(const Vec3f& a, const Vec3f& b, const Vec3f& c) {
  const double ux = static_cast<double>(b.x) - a.x, uy = static_cast<double>(b.y) - a.y,
               uz = static_cast<double>(b.z) - a.z;
  const double vx = static_cast<double>(c.x) - a.x, vy = static_cast<double>(c.y) - a.y,
               vz = static_cast<double>(c.z) - a.z;
  const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  double light = kAmbientLight;
  if (length > 0 && std::isfinite(length)) light += (1.0 - kAmbientLight) * std::fabs(nz) / length;
  return static_cast<int32_t>(light * 256.0 + 0.5);
}

// pixel (0xFFRRGGBB) with each colour channel scaled by light / 256, rounded.
inline uint32_t ShadePixel(uint32_t pixel, int32_t light) {
  const auto scale = [light](uint32_t channel) { return (channel * static_cast<uint32_t>(light) + 128u) >> 8; };
  return 0xFF000000u | scale((pixel >> 16) & 0xFFu) << 16 | scale((pixel >> 8) & 0xFFu) << 8 | scale(pixel & 0xFFu);
}

}  // namespace viewer
