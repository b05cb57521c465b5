#pragma once
// What the STL fuzz targets do with an accepted mesh: every triangle names points that exist, and
// one frame of each display type renders.

#include <cstdlib>

#include "viewer/render/pipeline.h"
#include "viewer/render/view_transform.h"
#include "viewer/scene/mesh.h"

namespace fuzz {

inline void CheckAndRender(viewer::Mesh& mesh) {
  const int64_t points = viewer::PointCount(mesh);
  for (int64_t t = 1; t <= viewer::TriangleCount(mesh); ++t) {
    const viewer::MeshTriangle& tri = mesh.Triangles[static_cast<std::size_t>(t)];
    if (tri.A < 1 || tri.A > points || tri.B < 1 || tri.B > points || tri.C < 1 || tri.C > points) std::abort();
  }
  viewer::ViewState view;
  viewer::SetDrawingArea(view, 64, 48);
  viewer::ViewerSettings settings;
  viewer::FitModel(mesh, view);
  viewer::RotateAboutX(mesh, 0.5f);
  for (int32_t type : {1, 2, 3}) {
    settings.DisplayType = type;
    viewer::Pipeline(mesh, settings, view);
  }
}

}  // namespace fuzz
