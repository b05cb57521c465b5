#include "viewer/render/plain_frame.h"

#include <algorithm>
#include <vector>

#include "viewer/render/depth_sort.h"
#include "viewer/render/facing.h"
#include "viewer/render/raster.h"
#include "viewer/render/shading.h"
#include "viewer/render/view_transform.h"

namespace viewer {
namespace {

bool IsPoint(const Mesh& mesh, int32_t index) {
  return index >= 1 && static_cast<std::size_t>(index) < mesh.Points.size();
}

bool HasCorners(const Mesh& mesh, const MeshTriangle& t) {
  return IsPoint(mesh, t.A) && IsPoint(mesh, t.B) && IsPoint(mesh, t.C);
}

const Vec3f& PosOf(const Mesh& mesh, int32_t index) { return mesh.Points[static_cast<std::size_t>(index)].Pos; }

PixelPoint PixelOf(const ViewState& view, const MeshPoint& p) {
  return ToPixel(view.DrawOrigin.x + p.Screen.x, view.DrawOrigin.y + p.Screen.y);
}

}  // namespace

void PlainPipeline(Mesh& mesh, const ViewerSettings& settings, ViewState& view) {
  const int32_t mode = settings.DisplayType;
  const bool triangleMode = mode == 2 || mode == 3;
  // 1.
  FillFrame(view.Frame, common::PixelFromColorRef(settings.BColor));
  // 2. Depths compare by DepthKey, as the float order, with NaN last and -0 equal to +0.
  if (mode == 1) mesh.SortedPoints = mesh.Points;
  if (settings.DepthSort == 1 && mode == 1) {
    std::stable_sort(mesh.SortedPoints.begin() + 1, mesh.SortedPoints.end(),
                     [](const MeshPoint& a, const MeshPoint& b) { return DepthKey(a.Pos.z) < DepthKey(b.Pos.z); });
  }
  if (settings.DepthSort == 1 && triangleMode) {
    for (std::size_t i = 1; i < mesh.Triangles.size(); ++i) {
      MeshTriangle& t = mesh.Triangles[i];
      t.SortDepth = HasCorners(mesh, t) ? (PosOf(mesh, t.A).z + PosOf(mesh, t.B).z + PosOf(mesh, t.C).z) / 3.0f : 0.0f;
    }
    std::stable_sort(mesh.Triangles.begin() + 1, mesh.Triangles.end(),
                     [](const MeshTriangle& a, const MeshTriangle& b) { return DepthKey(a.SortDepth) < DepthKey(b.SortDepth); });
  }
  // 3. A y-up model's positions are mirrored in y for the screen; its facing value's sign is turned back.
  // In perspective the facing is that of the projected corners.
  const Projection projection = ProjectionOf(settings.Perspective != 0, view);
  const auto facingPos = [&](int32_t index) {
    const Vec3f& p = PosOf(mesh, index);
    const Vec2f screen = ProjectPos(p, projection);
    return projection.Perspective ? Vec3f{screen.x, screen.y, p.z} : p;
  };
  if (settings.BackFace == 1 && mode == 3) {
    const float pov = mesh.YUp ? -settings.POV : settings.POV;
    for (std::size_t i = 1; i < mesh.Triangles.size(); ++i) {
      MeshTriangle& t = mesh.Triangles[i];
      t.Facing = HasCorners(mesh, t) ? FacingValue(facingPos(t.A), facingPos(t.B), facingPos(t.C), pov) : 0.0f;
    }
  }
  // 4.
  Project(mode == 1 ? mesh.SortedPoints : mesh.Points, projection);
  // 5.
  PlainDrawBlocks(mesh, settings, view);
}

void PlainDrawBlocks(const Mesh& mesh, const ViewerSettings& settings, ViewState& view) {
  common::PixelImage& frame = view.Frame;
  FillFrame(frame, common::PixelFromColorRef(settings.BColor));
  const int32_t mode = settings.DisplayType;
  if (mode == 1) {
    for (std::size_t i = 1; i < mesh.SortedPoints.size(); ++i) {
      const MeshPoint& p = mesh.SortedPoints[i];
      const PixelPoint at = PixelOf(view, p);
      if (at.X == NoPixel) continue;
      const int32_t color = settings.Gradient != 0 ? p.GradientColor : settings.PointColor;
      FillCircle(frame, at.X, at.Y, settings.PointSize, common::PixelFromColorRef(color));
    }
    return;
  }
  if (mode != 2 && mode != 3) return;
  const Projection projection = ProjectionOf(settings.Perspective != 0, view);
  std::vector<float> depth;
  if (mode == 3 && settings.DepthBuffer != 0) {
    depth.resize(frame.Pixels.size());
    ClearDepth(depth.data(), depth.size());
  }
  int32_t fill = 0;  // an unknown scheme keeps the previous triangle's fill colour, black at first
  for (std::size_t i = 1; i < mesh.Triangles.size(); ++i) {
    const MeshTriangle& t = mesh.Triangles[i];
    if (settings.TColorScheme == 0) fill = t.GradientColor;
    if (settings.TColorScheme == 1) fill = t.BlockColor;
    if (settings.TColorScheme == 2) fill = settings.TriangleColor;
    if (!HasCorners(mesh, t)) continue;
    const PixelPoint a = PixelOf(view, mesh.Points[static_cast<std::size_t>(t.A)]);
    const PixelPoint b = PixelOf(view, mesh.Points[static_cast<std::size_t>(t.B)]);
    const PixelPoint c = PixelOf(view, mesh.Points[static_cast<std::size_t>(t.C)]);
    if (a.X == NoPixel || b.X == NoPixel || c.X == NoPixel) continue;
    if (mode == 2) {
      DrawTriangleOutline(frame, a, b, c, common::PixelFromColorRef(settings.LineColor));
      continue;
    }
    if (!(settings.BackFace == 0 || (settings.BackFace == 1 && t.Facing > 0))) continue;
    uint32_t pixel = common::PixelFromColorRef(fill);
    if (settings.Shading != 0) pixel = ShadePixel(pixel, LightOf(PosOf(mesh, t.A), PosOf(mesh, t.B), PosOf(mesh, t.C)));
    const uint32_t outline = settings.ShowLines != 0 ? common::PixelFromColorRef(settings.LineColor) : pixel;
    if (depth.empty()) {
      DrawSurfaceTriangle(frame, WholeFrame(frame), a, b, c, pixel, outline);
    } else {
      const auto spot = [&](int32_t i) {
        const MeshPoint& p = mesh.Points[static_cast<std::size_t>(i)];
        return Vec2f{view.DrawOrigin.x + p.Screen.x, view.DrawOrigin.y + p.Screen.y};
      };
      const Vec2f sa = spot(t.A), sb = spot(t.B), sc = spot(t.C);
      const DepthCorners q{sa.x, sa.y, sb.x, sb.y, sc.x, sc.y, TestDepth(PosOf(mesh, t.A).z, projection),
                           TestDepth(PosOf(mesh, t.B).z, projection), TestDepth(PosOf(mesh, t.C).z, projection)};
      DrawSurfaceTriangleNearer(frame, depth.data(), WholeFrame(frame), a, b, c, q, pixel, outline);
    }
  }
}

}  // namespace viewer
