#include "viewer/render/mesh_pick.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "viewer/render/raster.h"
#include "viewer/threads/parallel.h"
#include "viewer/threads/worker_count.h"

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
  auto mix = [&](float pa, float pb, float pc) {
    return static_cast<float>(wa * pa + at.WeightB * pb + at.WeightC * pc);
  };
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

namespace {

// The nearest hit among triangles [first, last): its depth (orthographic: Pos z, larger nearer) or
// its distance along the ray (perspective: smaller nearer).
struct Hit {
  std::optional<SurfacePoint> At;
  double Depth = -INFINITY;
  double Along = INFINITY;
};

Hit PickAmong(const Mesh& mesh, const Projection& projection, double sx, double sy, double cutHeight, std::size_t first,
              std::size_t last) {
  const std::size_t points = mesh.Points.size();
  // Whether the place at the weights lies above the section's cut, where nothing is drawn.
  auto cutAway = [&](const MeshTriangle& tri, double wb, double wc) {
    if (!(cutHeight < INFINITY)) return false;
    const double z = (1 - wb - wc) * mesh.Points[static_cast<std::size_t>(tri.A)].Orig.z +
                     wb * mesh.Points[static_cast<std::size_t>(tri.B)].Orig.z +
                     wc * mesh.Points[static_cast<std::size_t>(tri.C)].Orig.z;
    return z > cutHeight;
  };
  Hit best;
  // In perspective the ray leaves the viewpoint (0, 0, d) through the screen point on the plane z = 0.
  const V3 eye{0, 0, projection.Distance};
  const V3 ray{sx, sy, -projection.Distance};
  for (std::size_t t = first; t < last; ++t) {
    const MeshTriangle& tri = mesh.Triangles[t];
    if (tri.A < 1 || tri.B < 1 || tri.C < 1 || static_cast<std::size_t>(tri.A) >= points ||
        static_cast<std::size_t>(tri.B) >= points || static_cast<std::size_t>(tri.C) >= points)
      continue;
    const Vec3f& pa = mesh.Points[static_cast<std::size_t>(tri.A)].Pos;
    const Vec3f& pb = mesh.Points[static_cast<std::size_t>(tri.B)].Pos;
    const Vec3f& pc = mesh.Points[static_cast<std::size_t>(tri.C)].Pos;
    if (!projection.Perspective) {
      // Looking straight down z: the point must lie inside the triangle's outline on the screen.
      if ((sx < pa.x && sx < pb.x && sx < pc.x) || (sx > pa.x && sx > pb.x && sx > pc.x) ||
          (sy < pa.y && sy < pb.y && sy < pc.y) || (sy > pa.y && sy > pb.y && sy > pc.y))
        continue;
      const double e1x = double(pb.x) - pa.x, e1y = double(pb.y) - pa.y, e2x = double(pc.x) - pa.x,
                   e2y = double(pc.y) - pa.y;
      const double area = e1x * e2y - e1y * e2x;
      if (area == 0) continue;  // seen edge on
      const double px = sx - pa.x, py = sy - pa.y;
      const double wb = (px * e2y - py * e2x) / area, wc = (e1x * py - e1y * px) / area;
      if (wb < 0 || wc < 0 || wb + wc > 1) continue;
      const double depth = (1 - wb - wc) * pa.z + wb * pb.z + wc * pc.z;
      if (depth > best.Depth && !cutAway(tri, wb, wc)) {
        best.Depth = depth;
        best.At = SurfacePoint{tri.A, tri.B, tri.C, wb, wc};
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
    if (!(along > 0.01) || along >= best.Along || cutAway(tri, wb, wc)) continue;
    best.Along = along;
    best.At = SurfacePoint{tri.A, tri.B, tri.C, wb, wc};
  }
  return best;
}

}  // namespace

std::optional<SurfacePoint> PickSurface(const Mesh& mesh, const Projection& projection, Vec2f drawOrigin, double x,
                                        double y, float cutHeight) {
  // The screen point relative to the drawing origin; a pixel's centre is its whole coordinates.
  const double sx = x - drawOrigin.x, sy = y - drawOrigin.y;
  // The scan reads every triangle and its corners once: memory, not arithmetic, sets its pace, so a
  // big mesh is cut into shares read at once. Ties go to the earlier share, so the answer does not
  // depend on the count.
  const std::size_t n = mesh.Triangles.size();
  const int32_t shares = WorkersFor(n, 100'000);
  std::vector<Hit> hits(static_cast<std::size_t>(shares));
  RunSplit(shares, [&](int32_t w) {
    hits[static_cast<std::size_t>(w)] =
        PickAmong(mesh, projection, sx, sy, cutHeight, std::max<std::size_t>(1, ShareBegin(n, w, shares)),
                  ShareBegin(n, w + 1, shares));
  });
  Hit best;
  for (const Hit& h : hits) {
    if (!h.At) continue;
    if (projection.Perspective ? h.Along < best.Along : h.Depth > best.Depth) best = h;
  }
  return best.At;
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
