#include "viewer/render/view_transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace viewer {

namespace {

// Applies op to the Pos of every point of Points (slot 0 is unused and left alone).
template <typename Op>
void ForEachPos(Mesh& mesh, Op op) {
  for (std::size_t i = 1; i < mesh.Points.size(); ++i) op(mesh.Points[i].Pos);
}

void Scale(Mesh& mesh, float factor) {
  ForEachPos(mesh, [factor](Vec3f& p) {
    p.x *= factor;
    p.y *= factor;
    p.z *= factor;
  });
}

// The view's y axis points down the screen; a model whose y points up is shown with y negated.
// Negation is exact, so a y-down model's positions are those of Orig bit for bit.
float ViewY(const Mesh& mesh) { return mesh.YUp ? -1.0f : 1.0f; }

}  // namespace

void ResetModel(Mesh& mesh) {
  const float y = ViewY(mesh);
  for (MeshPoints* points : {&mesh.Points, &mesh.SortedPoints}) {
    for (std::size_t i = 1; i < points->size(); ++i) {
      const Vec3f& o = (*points)[i].Orig;
      (*points)[i].Pos = Vec3f{o.x, y * o.y, o.z};
    }
  }
}

void CenterModel(Mesh& mesh) {
  const ModelBounds& b = mesh.Bounds;
  const float cx = (b.MinX + b.MaxX) / 2.0f;
  const float cy = (b.MinY + b.MaxY) / 2.0f;
  const float cz = (b.MinZ + b.MaxZ) / 2.0f;
  const float y = ViewY(mesh);
  for (std::size_t i = 1; i < mesh.Points.size(); ++i) {
    const Vec3f& o = mesh.Points[i].Orig;
    mesh.Points[i].Pos = Vec3f{o.x - cx, y * (o.y - cy), o.z - cz};
  }
}

void ScaleToFit(Mesh& mesh, int32_t width, int32_t height) {
  double r2 = 0;
  ForEachPos(mesh, [&r2](const Vec3f& p) {
    const double x = p.x, y = p.y, z = p.z;
    r2 = std::max(r2, x * x + y * y + z * z);
  });
  const double r = std::sqrt(r2);
  const int32_t side = std::min(width, height);
  // An empty area (a window shrunk to nothing) would collapse the model to a point for good; keep it.
  if (!(r > 0) || !std::isfinite(r) || side <= 0) return;
  Scale(mesh, static_cast<float>(FitFraction * side / (2.0 * r)));
}

void RotateAboutX(Mesh& mesh, float angle) {
  const double c = std::cos(static_cast<double>(angle));
  const double s = std::sin(static_cast<double>(angle));
  ForEachPos(mesh, [c, s](Vec3f& p) {
    const double y = p.y, z = p.z;
    p.y = static_cast<float>(c * y - s * z);
    p.z = static_cast<float>(s * y + c * z);
  });
}

void RotateAboutY(Mesh& mesh, float angle) {
  const double c = std::cos(static_cast<double>(angle));
  const double s = std::sin(static_cast<double>(angle));
  ForEachPos(mesh, [c, s](Vec3f& p) {
    const double x = p.x, z = p.z;
    p.x = static_cast<float>(s * z + c * x);
    p.z = static_cast<float>(c * z - s * x);
  });
}

void MoveUp(Mesh& mesh) { ForEachPos(mesh, [](Vec3f& p) { p.y -= MoveStep; }); }
void MoveDown(Mesh& mesh) { ForEachPos(mesh, [](Vec3f& p) { p.y += MoveStep; }); }
void MoveLeft(Mesh& mesh) { ForEachPos(mesh, [](Vec3f& p) { p.x -= MoveStep; }); }
void MoveRight(Mesh& mesh) { ForEachPos(mesh, [](Vec3f& p) { p.x += MoveStep; }); }

void ChangeSize(Mesh& mesh, int32_t step) {
  const float factor = 1.0f + 0.2f * static_cast<float>(step);
  Scale(mesh, factor);
}

void Project(MeshPoints& points, const Projection& projection) {
  for (MeshPoint& p : points) p.Screen = ProjectPos(p.Pos, projection);
}

Projection ProjectionOf(bool perspective, const ViewState& view) {
  Projection projection;
  projection.Perspective = perspective;
  projection.Distance = PerspectiveDistancePerSide * std::max(1, std::min(view.Width, view.Height));
  return projection;
}

void FitModel(Mesh& mesh, const ViewState& view) {
  CenterModel(mesh);
  ScaleToFit(mesh, view);
}

void ResetView(Mesh& mesh, const ViewState& view) {
  ResetModel(mesh);
  FitModel(mesh, view);
}

void ShowPresetView(Mesh& mesh, const ViewState& view, PresetView preset) {
  constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
  constexpr auto quarter = static_cast<float>(std::numbers::pi / 2);
  CenterModel(mesh);
  // From the top view a quarter turn about x brings z up the screen and +y (the canvas's bottom
  // edge; -y of a y-up model, whose Pos y is negated) toward the viewer; a quarter turn about y then
  // brings +x toward the viewer.
  switch (preset) {
    case PresetView::Top: break;
    case PresetView::Front: RotateAboutX(mesh, quarter); break;
    case PresetView::Side:
      RotateAboutX(mesh, quarter);
      RotateAboutY(mesh, -quarter);
      break;
    case PresetView::ThreeQuarter:
      RotateAboutX(mesh, quarter);
      RotateAboutY(mesh, static_cast<float>(-ThreeQuarterTurnDegrees * kRadiansPerDegree));
      RotateAboutX(mesh, static_cast<float>(-ThreeQuarterTiltDegrees * kRadiansPerDegree));
      break;
  }
  ScaleToFit(mesh, view);
}

}  // namespace viewer
