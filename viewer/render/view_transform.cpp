#include "viewer/render/view_transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "viewer/threads/parallel.h"
#include "viewer/threads/worker_count.h"

namespace viewer {

namespace {

// Points a worker takes at least (a millisecond's work or so): a thread started for less costs more
// than it saves, and on a busy machine a thread may wait a while before it starts.
constexpr uint64_t kPointsPerWorker = 1 << 18;

// The shares the points 1 .. n - 1 of an array of n are cut into (slot 0 is unused): several for a
// big mesh, one for a small one.
int32_t SharesFor(std::size_t n) { return n <= 1 ? 1 : WorkersFor(n - 1, kPointsPerWorker); }

// Runs op(w, first, end) for each share w of shares at once, each on a thread of its own. Every point
// is changed by itself, so the split changes no result.
template <typename Op>
void ForEachShare(std::size_t n, int32_t shares, const Op& op) {
  if (n <= 1) return;
  const std::size_t points = n - 1;
  RunSplit(shares, [&](int32_t w) { op(w, 1 + ShareBegin(points, w, shares), 1 + ShareBegin(points, w + 1, shares)); });
}

// Applies op to the Pos of every point of Points.
template <typename Op>
void ForEachPos(Mesh& mesh, Op op) {
  MeshPoint* points = mesh.Points.data();
  const std::size_t n = mesh.Points.size();
  ForEachShare(n, SharesFor(n), [&](int32_t, std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) op(points[i].Pos);
  });
}

// The turn of one point about x, then about y: each rounded to floats as a turn of its own is.
struct TurnX {
  double c, s;
  void operator()(Vec3f& p) const {
    const double y = p.y, z = p.z;
    p.y = static_cast<float>(c * y - s * z);
    p.z = static_cast<float>(s * y + c * z);
  }
};
struct TurnY {
  double c, s;
  void operator()(Vec3f& p) const {
    const double x = p.x, z = p.z;
    p.x = static_cast<float>(s * z + c * x);
    p.z = static_cast<float>(c * z - s * x);
  }
};
TurnX TurnAboutX(float angle) { return {std::cos(static_cast<double>(angle)), std::sin(static_cast<double>(angle))}; }
TurnY TurnAboutY(float angle) { return {std::cos(static_cast<double>(angle)), std::sin(static_cast<double>(angle))}; }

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
  MeshPoint* points = mesh.Points.data();
  const std::size_t n = mesh.Points.size();
  ForEachShare(n, SharesFor(n), [&](int32_t, std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
      const Vec3f& o = points[i].Orig;
      points[i].Pos = Vec3f{o.x - cx, y * (o.y - cy), o.z - cz};
    }
  });
}

void ScaleToFit(Mesh& mesh, int32_t width, int32_t height) {
  // The largest squared distance of each share, then of all: the same whatever the split.
  const MeshPoint* points = mesh.Points.data();
  const std::size_t n = mesh.Points.size();
  const int32_t shares = SharesFor(n);
  std::vector<double> largest(static_cast<std::size_t>(shares), 0.0);
  ForEachShare(n, shares, [&](int32_t w, std::size_t first, std::size_t end) {
    double r2 = 0;
    for (std::size_t i = first; i < end; ++i) {
      const double x = points[i].Pos.x, y = points[i].Pos.y, z = points[i].Pos.z;
      r2 = std::max(r2, x * x + y * y + z * z);
    }
    largest[static_cast<std::size_t>(w)] = r2;
  });
  const double r2 = *std::max_element(largest.begin(), largest.end());
  const double r = std::sqrt(r2);
  const int32_t side = std::min(width, height);
  // An empty area (a window shrunk to nothing) would collapse the model to a point for good; keep it.
  if (!(r > 0) || !std::isfinite(r) || side <= 0) return;
  Scale(mesh, static_cast<float>(kFitFraction * side / (2.0 * r)));
}

void RotateAboutX(Mesh& mesh, float angle) { ForEachPos(mesh, TurnAboutX(angle)); }

void RotateAboutY(Mesh& mesh, float angle) { ForEachPos(mesh, TurnAboutY(angle)); }

void RotateAboutXThenY(Mesh& mesh, float angleX, float angleY) {
  const TurnX aboutX = TurnAboutX(angleX);
  const TurnY aboutY = TurnAboutY(angleY);
  ForEachPos(mesh, [&](Vec3f& p) {
    aboutX(p);
    aboutY(p);
  });
}

void MoveUp(Mesh& mesh) {
  ForEachPos(mesh, [](Vec3f& p) { p.y -= kMoveStep; });
}
void MoveDown(Mesh& mesh) {
  ForEachPos(mesh, [](Vec3f& p) { p.y += kMoveStep; });
}
void MoveLeft(Mesh& mesh) {
  ForEachPos(mesh, [](Vec3f& p) { p.x -= kMoveStep; });
}
void MoveRight(Mesh& mesh) {
  ForEachPos(mesh, [](Vec3f& p) { p.x += kMoveStep; });
}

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
  projection.Distance = kPerspectiveDistancePerSide * std::max(1, std::min(view.Width, view.Height));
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
      RotateAboutY(mesh, static_cast<float>(-kThreeQuarterTurnDegrees * kRadiansPerDegree));
      RotateAboutX(mesh, static_cast<float>(-kThreeQuarterTiltDegrees * kRadiansPerDegree));
      break;
  }
  ScaleToFit(mesh, view);
}

}  // namespace viewer
