#include "viewer/render/mesh_pick.h"

#include <algorithm>
#include <cmath>

#include "viewer/render/raster.h"

namespace viewer {
namespace {

struct V3 {
  double x, y, z;
};
V3 Of(const Vec3f& v) { return {v.x, v.y, v.z}; }
V3 Minus(const V3& a, const V3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 Cross(const V3& a, const V3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3f Blend(const Vec3f& a, const Vec3f& b, const Vec3f& c, const SurfacePoint& at) {
  const double wa = 1 - at.WeightB - at.WeightC;
  auto mix = [&](float pa, float pb, float pc) { return static_cast<float>(wa * pa + at.WeightB * pb + at.WeightC * pc); };
  return {mix(a.x, b.x, c.x), mix(a.y, b.y, c.y), mix(a.z, b.z, c.z)};
}

bool Valid(const Mesh& mesh, const SurfacePoint& at) {
  const auto n = static_cast<int64_t>(mesh.Points.size());
  return at.A >= 1 && at.A < n && at.B >= 1 && at.B < n && at.C >= 1 && at.C < n;
}

}  // namespace

Vec3f ModelPlace(const Mesh& mesh, const SurfacePoint& at) {
  if (!Valid(mesh, at)) return {};
  return Blend(mesh.Points[static_cast<std::size_t>(at.A)].Orig, mesh.Points[static_cast<std::size_t>(at.B)].Orig,
               mesh.Points[static_cast<std::size_t>(at.C)].Orig, at);
}

Vec3f ViewPlace(const Mesh& mesh, const SurfacePoint& at) {
  if (!Valid(mesh, at)) return {};
  return Blend(mesh.Points[static_cast<std::size_t>(at.A)].Pos, mesh.Points[static_cast<std::size_t>(at.B)].Pos,
               mesh.Points[static_cast<std::size_t>(at.C)].Pos, at);
}

std::optional<SurfacePoint> PickSurface(const Mesh& mesh, const Projection& projection, Vec2f drawOrigin, double x,
                                        double y) {
  // The screen point relative to the drawing origin; a pixel's centre is its whole coordinates.
  const double sx = x - drawOrigin.x, sy = y - drawOrigin.y;
  const std::size_t points = mesh.Points.size();
  std::optional<SurfacePoint> best;
  double bestDepth = -INFINITY;  // orthographic: Pos z of the hit (nearer is larger)
  double bestT = INFINITY;       // perspective: the distance along the ray from the viewpoint
  // In perspective the ray leaves the viewpoint (0, 0, d) through the screen point on the plane z = 0.
  const V3 eye{0, 0, projection.Distance};
  const V3 ray{sx, sy, -projection.Distance};
  for (std::size_t t = 1; t < mesh.Triangles.size(); ++t) {
    const MeshTriangle& tri = mesh.Triangles[t];
    if (tri.A < 1 || tri.B < 1 || tri.C < 1 || static_cast<std::size_t>(tri.A) >= points ||
        static_cast<std::size_t>(tri.B) >= points || static_cast<std::size_t>(tri.C) >= points)
      continue;
    const Vec3f& pa = mesh.Points[static_cast<std::size_t>(tri.A)].Pos;
    const Vec3f& pb = mesh.Points[static_cast<std::size_t>(tri.B)].Pos;
    const Vec3f& pc = mesh.Points[static_cast<std::size_t>(tri.C)].Pos;
    if (!projection.Perspective) {
      // Looking straight down z: the point must lie inside the triangle's outline on the screen.
      if (sx < std::min({pa.x, pb.x, pc.x}) || sx > std::max({pa.x, pb.x, pc.x}) || sy < std::min({pa.y, pb.y, pc.y}) ||
          sy > std::max({pa.y, pb.y, pc.y}))
        continue;
      const double e1x = double(pb.x) - pa.x, e1y = double(pb.y) - pa.y, e2x = double(pc.x) - pa.x, e2y = double(pc.y) - pa.y;
      const double area = e1x * e2y - e1y * e2x;
      if (area == 0) continue;  // seen edge on
      const double px = sx - pa.x, py = sy - pa.y;
      const double wb = (px * e2y - py * e2x) / area, wc = (e1x * py - e1y * px) / area;
      if (wb < 0 || wc < 0 || wb + wc > 1) continue;
      const double depth = (1 - wb - wc) * pa.z + wb * pb.z + wc * pc.z;
      if (depth > bestDepth) {
        bestDepth = depth;
        best = SurfacePoint{tri.A, tri.B, tri.C, wb, wc};
      }
      continue;
    }
    // Moeller and Trumbore's ray-triangle test, in doubles.
    const V3 a = Of(pa), e1 = Minus(Of(pb), a), e2 = Minus(Of(pc), a);
    const V3 h = Cross(ray, e2);
    const double det = Dot(e1, h);
    if (det == 0 || !std::isfinite(det)) continue;
    const V3 s = Minus(eye, a);
    const double wb = Dot(s, h) / det;
    if (wb < 0 || wb > 1) continue;
    const V3 q = Cross(s, e1);
    const double wc = Dot(ray, q) / det;
    if (wc < 0 || wb + wc > 1) continue;
    const double along = Dot(e2, q) / det;
    // In front of the viewpoint, where the frame draws (a point within a hundredth of the distance of
    // the viewpoint has no place on the screen).
    if (!(along > 0.01) || along >= bestT) continue;
    bestT = along;
    best = SurfacePoint{tri.A, tri.B, tri.C, wb, wc};
  }
  return best;
}

void DrawMeasureMarks(common::PixelImage& frame, const Mesh& mesh, const Projection& projection, Vec2f drawOrigin,
                      const SurfacePoint* places, int count, uint32_t colour) {
  constexpr uint32_t kEdge = 0xFF000000u;
  PixelPoint at[2];
  int shown = 0;
  for (int i = 0; i < count && i < 2; ++i) {
    const Vec2f screen = ProjectPos(ViewPlace(mesh, places[i]), projection);
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) continue;
    at[shown++] = ToPixel(drawOrigin.x + screen.x, drawOrigin.y + screen.y);
  }
  auto line = [&](PixelPoint a, PixelPoint b, uint32_t pixel) { DrawLine(frame, a, b, pixel); };
  auto offset = [](PixelPoint p, int32_t dx, int32_t dy) { return PixelPoint{p.X + dx, p.Y + dy}; };
  if (shown == 2) {
    for (int32_t d : {-1, 1}) line(offset(at[0], 0, d), offset(at[1], 0, d), kEdge);
    line(at[0], at[1], colour);
  }
  for (int i = 0; i < shown; ++i) {
    const PixelPoint p = at[i];
    for (int32_t d : {-1, 1}) {
      line(offset(p, -5, d), offset(p, 5, d), kEdge);
      line(offset(p, d, -5), offset(p, d, 5), kEdge);
    }
    line(offset(p, -5, 0), offset(p, 5, 0), colour);
    line(offset(p, 0, -5), offset(p, 0, 5), colour);
  }
}

}  // namespace viewer
