#include "viewer/render/pipeline.h"

#include <array>
#include <cmath>

#include "viewer/render/depth_sort.h"
#include "viewer/render/raster.h"
#include "viewer/render/view_transform.h"

namespace viewer {

namespace {

constexpr int32_t PointsMode = 1;
constexpr int32_t LinesMode = 2;
constexpr int32_t SurfacesMode = 3;

constexpr std::array<int32_t, 6> CycleColorRefs = {128, 25600, 9109504, 6908265, 0, 16777215};

// A point index that names an existing point (1 to the point count).
bool IsCorner(int32_t index, std::size_t arraySize) {
  return index >= 1 && static_cast<std::size_t>(index) < arraySize;
}

bool HasCorners(const MeshTriangle& t, std::size_t arraySize) {
  return IsCorner(t.A, arraySize) && IsCorner(t.B, arraySize) && IsCorner(t.C, arraySize);
}

// Pos of every point packed tightly, so the per-triangle corner look-ups touch less memory.
void PackPositions(const Mesh& mesh, RenderScratch& scratch) {
  scratch.Positions.resize(mesh.Points.size());
  for (std::size_t i = 0; i < mesh.Points.size(); ++i) scratch.Positions[i] = mesh.Points[i].Pos;
}

// SortDepth (and, when asked, Facing) of every triangle, then Triangles reordered by SortDepth.
void SortTriangles(Mesh& mesh, bool withFacing, float pov, RenderScratch& scratch) {
  PackPositions(mesh, scratch);
  const std::vector<Vec3f>& pos = scratch.Positions;
  std::vector<MeshTriangle>& triangles = mesh.Triangles;
  const std::size_t count = triangles.size() - 1;
  scratch.SortKeys.resize(count);
  for (std::size_t i = 1; i <= count; ++i) {
    MeshTriangle& t = triangles[i];
    float depth = 0;
    if (HasCorners(t, pos.size())) {
      const Vec3f& a = pos[static_cast<std::size_t>(t.A)];
      const Vec3f& b = pos[static_cast<std::size_t>(t.B)];
      const Vec3f& c = pos[static_cast<std::size_t>(t.C)];
      depth = (a.z + b.z + c.z) / 3.0f;
      if (withFacing) t.Facing = FacingValue(a, b, c, pov);
    } else if (withFacing) {
      t.Facing = 0;
    }
    t.SortDepth = depth;
    scratch.SortKeys[i - 1] = (static_cast<uint64_t>(DepthKey(depth)) << 32) | i;
  }
  if (!SortDepthEntries(scratch.SortKeys, scratch.SortSpare)) return;
  scratch.Triangles.resize(triangles.size());
  scratch.Triangles[0] = triangles[0];
  for (std::size_t k = 0; k < count; ++k) scratch.Triangles[k + 1] = triangles[scratch.SortKeys[k] & 0xFFFFFFFFu];
  triangles.swap(scratch.Triangles);
}

void SetFacing(Mesh& mesh, float pov) {
  const std::size_t size = mesh.Points.size();
  for (std::size_t i = 1; i < mesh.Triangles.size(); ++i) {
    MeshTriangle& t = mesh.Triangles[i];
    t.Facing = HasCorners(t, size) ? FacingValue(mesh.Points[static_cast<std::size_t>(t.A)].Pos,
                                                 mesh.Points[static_cast<std::size_t>(t.B)].Pos,
                                                 mesh.Points[static_cast<std::size_t>(t.C)].Pos, pov)
                                   : 0.0f;
  }
}

// SortedPoints = Points, sorted by Pos z when asked.
void RefreshSortedPoints(Mesh& mesh, bool sort, RenderScratch& scratch) {
  const std::size_t count = mesh.Points.size() - 1;
  if (sort) {
    scratch.SortKeys.resize(count);
    for (std::size_t i = 1; i <= count; ++i) {
      scratch.SortKeys[i - 1] = (static_cast<uint64_t>(DepthKey(mesh.Points[i].Pos.z)) << 32) | i;
    }
    if (SortDepthEntries(scratch.SortKeys, scratch.SortSpare)) {
      mesh.SortedPoints.resize(mesh.Points.size());
      mesh.SortedPoints[0] = mesh.Points[0];
      for (std::size_t k = 0; k < count; ++k) mesh.SortedPoints[k + 1] = mesh.Points[scratch.SortKeys[k] & 0xFFFFFFFFu];
      return;
    }
  }
  mesh.SortedPoints = mesh.Points;
}

void ConvertCorners(const std::vector<MeshPoint>& points, Vec2f origin, RenderScratch& scratch) {
  scratch.Pixels.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    scratch.Pixels[i] = ToPixel(origin.x + points[i].Screen.x, origin.y + points[i].Screen.y);
  }
}

void DrawPoints(const Mesh& mesh, const ViewerSettings& settings, ViewState& view) {
  const uint32_t plain = common::PixelFromColorRef(settings.PointColor);
  for (std::size_t i = 1; i < mesh.SortedPoints.size(); ++i) {
    const MeshPoint& p = mesh.SortedPoints[i];
    const PixelPoint at = ToPixel(view.DrawOrigin.x + p.Screen.x, view.DrawOrigin.y + p.Screen.y);
    if (at.X == NoPixel) continue;
    FillCircle(view.Frame, at.X, at.Y, settings.PointSize,
               settings.Gradient != 0 ? common::PixelFromColorRef(p.GradientColor) : plain);
  }
}

void DrawLines(const Mesh& mesh, const ViewerSettings& settings, ViewState& view) {
  ConvertCorners(mesh.Points, view.DrawOrigin, view.Scratch);
  const std::vector<PixelPoint>& px = view.Scratch.Pixels;
  const uint32_t line = common::PixelFromColorRef(settings.LineColor);
  for (std::size_t i = 1; i < mesh.Triangles.size(); ++i) {
    const MeshTriangle& t = mesh.Triangles[i];
    if (!HasCorners(t, px.size())) continue;
    const PixelPoint a = px[static_cast<std::size_t>(t.A)];
    const PixelPoint b = px[static_cast<std::size_t>(t.B)];
    const PixelPoint c = px[static_cast<std::size_t>(t.C)];
    if (a.X == NoPixel || b.X == NoPixel || c.X == NoPixel) continue;
    DrawTriangleOutline(view.Frame, a, b, c, line);
  }
}

void DrawSurfaces(const Mesh& mesh, const ViewerSettings& settings, ViewState& view) {
  if (settings.BackFace != 0 && settings.BackFace != 1) return;
  const bool cull = settings.BackFace == 1;
  ConvertCorners(mesh.Points, view.DrawOrigin, view.Scratch);
  const std::vector<PixelPoint>& px = view.Scratch.Pixels;
  const uint32_t line = common::PixelFromColorRef(settings.LineColor);
  const uint32_t plain = common::PixelFromColorRef(settings.TriangleColor);
  const bool showLines = settings.ShowLines != 0;
  const int32_t scheme = settings.TColorScheme;
  uint32_t fill = common::PixelFromColorRef(0);  // an unknown scheme keeps the previous fill: black
  for (std::size_t i = 1; i < mesh.Triangles.size(); ++i) {
    const MeshTriangle& t = mesh.Triangles[i];
    if (scheme == 0) {
      fill = common::PixelFromColorRef(t.GradientColor);
    } else if (scheme == 1) {
      fill = common::PixelFromColorRef(t.BlockColor);
    } else if (scheme == 2) {
      fill = plain;
    }
    if (cull && !(t.Facing > 0)) continue;
    if (!HasCorners(t, px.size())) continue;
    const PixelPoint a = px[static_cast<std::size_t>(t.A)];
    const PixelPoint b = px[static_cast<std::size_t>(t.B)];
    const PixelPoint c = px[static_cast<std::size_t>(t.C)];
    if (a.X == NoPixel || b.X == NoPixel || c.X == NoPixel) continue;
    FillTriangle(view.Frame, a, b, c, fill);
    DrawTriangleOutline(view.Frame, a, b, c, showLines ? line : fill);
  }
}

}  // namespace

float FacingValue(const Vec3f& a, const Vec3f& b, const Vec3f& c, float pov) {
  const double ux = static_cast<double>(b.x) - a.x, uy = static_cast<double>(b.y) - a.y;
  const double vx = static_cast<double>(c.x) - a.x, vy = static_cast<double>(c.y) - a.y;
  const double nz = ux * vy - uy * vx;
  // nearbyint rounds halves to even in the default rounding mode.
  return static_cast<float>(std::nearbyint(nz * static_cast<double>(pov)));
}

void Pipeline(Mesh& mesh, const ViewerSettings& settings, ViewState& view) {
  const int32_t mode = settings.DisplayType;
  const bool sort = settings.DepthSort == 1;
  const bool facing = settings.BackFace == 1 && mode == SurfacesMode;
  if (mode == PointsMode) {
    RefreshSortedPoints(mesh, sort, view.Scratch);
    Project(mesh.SortedPoints);
  } else {
    if (sort && (mode == LinesMode || mode == SurfacesMode)) {
      SortTriangles(mesh, facing, settings.POV, view.Scratch);
    } else if (facing) {
      SetFacing(mesh, settings.POV);
    }
    Project(mesh.Points);
  }
  DrawBlocks(mesh, settings, view);
}

void DrawBlocks(const Mesh& mesh, const ViewerSettings& settings, ViewState& view) {
  FillFrame(view.Frame, common::PixelFromColorRef(settings.BColor));
  switch (settings.DisplayType) {
    case PointsMode: DrawPoints(mesh, settings, view); break;
    case LinesMode: DrawLines(mesh, settings, view); break;
    case SurfacesMode: DrawSurfaces(mesh, settings, view); break;
    default: break;  // any other display type shows only the background
  }
}

void CycleColors(ViewerSettings& settings, ColorCycle& cycle) {
  const int32_t at = cycle.Counter;
  settings.BColor = (at >= 0 && at < static_cast<int32_t>(CycleColorRefs.size()))
                        ? CycleColorRefs[static_cast<std::size_t>(at)]
                        : settings.BackColor;
  cycle.Counter = (at >= 0 && at < 6) ? at + 1 : 0;
}

void RestoreDefaultColors(ViewerSettings& settings, const Mesh& mesh, ViewState& view) {
  settings.PointColor = 255;
  settings.LineColor = 65535;
  settings.TriangleColor = 128;
  DrawBlocks(mesh, settings, view);
}

}  // namespace viewer
