#pragma once
// Test helpers for meshes whose corners at the same place are one point: the same model with a
// point for every corner, and the checks that a mesh's points are its corners joined.

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "viewer/scene/mesh.h"
#include "viewer/scene/mesh_colors.h"

namespace viewer::testing {

// The model with three points of its own for every triangle, each a copy of its corner's point,
// triangle i using points 3i - 2, 3i - 1 and 3i; everything else as in mesh.
inline Mesh UnsharedCorners(const Mesh& mesh) {
  Mesh unshared = mesh;
  unshared.Points = MeshPoints(1);
  unshared.SortedPoints = MeshPoints(1);
  unshared.TotalPointCount = -1;
  for (size_t t = 1; t < unshared.Triangles.size(); ++t) {
    MeshTriangle& triangle = unshared.Triangles[t];
    for (int32_t* corner : {&triangle.A, &triangle.B, &triangle.C}) {
      unshared.Points.push_back(mesh.Points[static_cast<size_t>(*corner)]);
      *corner = static_cast<int32_t>(unshared.Points.size() - 1);
    }
  }
  return unshared;
}

// Checks that mesh's points are its corners joined: every triangle's corners are points of the mesh,
// every point is a corner, no two points have the same position bits and block colour, the points
// are numbered in the order of their last occurrence among the corners, and the colours, bounds,
// depths and counts are those of the same model with a point for every corner.
inline void ExpectCornersJoined(const Mesh& mesh, const std::string& what) {
  const size_t points = mesh.Points.size() - 1;
  std::vector<size_t> last(points + 1, 0);
  size_t corner = 0;
  for (size_t t = 1; t < mesh.Triangles.size(); ++t) {
    for (int32_t c : {mesh.Triangles[t].A, mesh.Triangles[t].B, mesh.Triangles[t].C}) {
      ++corner;
      ASSERT_TRUE(c >= 1 && static_cast<size_t>(c) <= points) << what << ": triangle " << t;
      last[static_cast<size_t>(c)] = corner;
    }
  }
  std::map<std::tuple<uint32_t, uint32_t, uint32_t, int32_t>, size_t> seen;
  for (size_t p = 1; p <= points; ++p) {
    ASSERT_GT(last[p], last[p - 1]) << what << ": point " << p << " is not numbered by its last occurrence";
    const Vec3f& at = mesh.Points[p].Orig;
    const auto key = std::make_tuple(std::bit_cast<uint32_t>(at.x), std::bit_cast<uint32_t>(at.y),
                                     std::bit_cast<uint32_t>(at.z), mesh.Points[p].BlockColor);
    ASSERT_TRUE(seen.emplace(key, p).second) << what << ": points " << seen[key] << " and " << p << " are one";
  }
  EXPECT_EQ(mesh.TotalPointCount, 3 * TriangleCount(mesh)) << what;
  Mesh unshared = UnsharedCorners(mesh);
  SetPointColors(unshared);
  SetTriangleColors(unshared);
  auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
  const ModelBounds &a = mesh.Bounds, &b = unshared.Bounds;
  EXPECT_TRUE(bits(a.MinX) == bits(b.MinX) && bits(a.MaxX) == bits(b.MaxX) && bits(a.MinY) == bits(b.MinY) &&
              bits(a.MaxY) == bits(b.MaxY) && bits(a.MinZ) == bits(b.MinZ) && bits(a.MaxZ) == bits(b.MaxZ))
      << what << ": bounds";
  EXPECT_EQ(bits(mesh.DepthMax), bits(unshared.DepthMax)) << what;
  EXPECT_EQ(bits(mesh.DepthMin), bits(unshared.DepthMin)) << what;
  for (size_t t = 1; t < mesh.Triangles.size(); ++t) {
    ASSERT_EQ(bits(mesh.Triangles[t].BuildDepth), bits(unshared.Triangles[t].BuildDepth)) << what << ": " << t;
    ASSERT_EQ(mesh.Triangles[t].GradientColor, unshared.Triangles[t].GradientColor) << what << ": " << t;
    const MeshTriangle& joined = mesh.Triangles[t];
    for (int k = 0; k < 3; ++k) {
      const int32_t c = k == 0 ? joined.A : k == 1 ? joined.B : joined.C;
      ASSERT_EQ(mesh.Points[static_cast<size_t>(c)].GradientColor, unshared.Points[3 * t - 2 + k].GradientColor)
          << what << ": triangle " << t;
    }
  }
  EXPECT_EQ(KnownUniquePoints(mesh), UniquePoints(unshared)) << what;
}

}  // namespace viewer::testing
