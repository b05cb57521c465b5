#pragma once
// What the STL fuzz targets do with a read: the fast reader agrees with the plain one, every triangle
// names points that exist, and one frame of each display type renders.

#include <cstdlib>

#include "viewer/render/pipeline.h"
#include "viewer/render/view_transform.h"
#include "viewer/scene/mesh.h"
#include "viewer/stl/plain_stl_reader.h"

namespace fuzz {

// The fast reader's outcome is the plain reader's: both refuse with the same reason, or both read
// the same summary and the same mesh bit for bit.
inline void CheckSameRead(const viewer::StlRead& read, const viewer::StlRead& expected, const viewer::Mesh& mesh,
                          const viewer::Mesh& plain) {
  if (read.Ok() != expected.Ok() || read.Reason() != expected.Reason()) std::abort();
  if (read && (!(*read == *expected) || !viewer::MeshDifference(mesh, plain).empty())) std::abort();
}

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
