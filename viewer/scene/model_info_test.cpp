/*
 * Checks ComputeModelInfo against shapes whose area, volume and counts can be worked out by hand.
 * The table cases build a shape as a list of corner triples, damage some of them, make a mesh with
 * TriangleSoup and compare the result with the expected row. Further tests take a sphere of a
 * million triangles, an empty mesh and a box far from the origin. The triangles of these meshes
 * share no points, so the edge counts depend on corners being joined by position.
 */
#include "viewer/scene/model_info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "viewer/scene/model_shapes_test.h"

namespace viewer {
namespace {

using testing::Corners;

// Swapping the last two corners turns a triangle's winding round and leaves its place and area
// alone. The list is taken by value, so the caller's shape stays as it was.
std::vector<Corners> Reversed(std::vector<Corners> triangles, std::initializer_list<std::size_t> which) {
  for (std::size_t i : which) std::swap(triangles[i][1], triangles[i][2]);
  return triangles;
}

struct Expected {
  const char* Name;
  std::vector<Corners> Triangles;
  int64_t DistinctPoints;
  double Area;
  bool Closed;
  double Volume;
  int64_t Open, OverShared, Degenerate, Inward;
};

TEST(ModelInfo, KnownSolidsGiveTheirAreasVolumesAndChecks) {
  std::vector<Corners> cube = testing::BoxTriangles({0, 0, 0}, {1, 1, 1});
  std::vector<Corners> open = cube;
  // Takes away half a face, 0.5 of the area of 6, and leaves each of its three edges with one
  // triangle: area 5.5 and three open edges.
  open.erase(open.begin() + 4);
  std::vector<Corners> withFin = cube;  // a flap standing on one edge of the cube
  // The edge from (0,0,0) to (1,0,0) now has three triangles, the flap's other two edges have one
  // each, and its tip is the ninth point.
  withFin.push_back({Vec3f{0, 0, 0}, Vec3f{1, 0, 0}, Vec3f{0.5f, -1, 0}});
  std::vector<Corners> withSliver = cube;  // a triangle with two corners at one place
  withSliver.push_back({Vec3f{0, 0, 0}, Vec3f{0, 0, 0}, Vec3f{1, 0, 0}});
  std::vector<Corners> twoCubes = cube;
  for (const Corners& t : testing::BoxTriangles({3, 0, 0}, {5, 2, 2})) twoCubes.push_back(t);

  // The tetrahedron has three right triangles of area 0.5 and an equilateral one of side sqrt(2),
  // whose area is sqrt(3) / 2.
  const Expected cases[] = {
      {"unit cube", cube, 8, 6, true, 1, 0, 0, 0, 0},
      {"cube without one facet", open, 8, 5.5, false, 0, 3, 0, 0, 0},
      {"tetrahedron", testing::TetrahedronTriangles(), 4, 1.5 + std::sqrt(3.0) / 2, true, 1.0 / 6, 0, 0, 0, 0},
      {"tetrahedron, one face reversed", Reversed(testing::TetrahedronTriangles(), {3}), 4, 1.5 + std::sqrt(3.0) / 2,
       true, 1.0 / 6, 0, 0, 0, 1},
      {"tetrahedron, first face reversed", Reversed(testing::TetrahedronTriangles(), {0}), 4, 1.5 + std::sqrt(3.0) / 2,
       true, 1.0 / 6, 0, 0, 0, 1},
      {"cube turned inside out", Reversed(cube, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), 8, 6, true, 1, 0, 0, 0, 12},
      {"cube with a fin", withFin, 9, 6.5, false, 0, 2, 1, 0, 0},
      {"cube with a collapsed triangle", withSliver, 8, 6, true, 1, 0, 0, 1, 0},
      {"two cubes", twoCubes, 16, 6 + 24, true, 1 + 8, 0, 0, 0, 0},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.Name);
    const Mesh mesh = testing::TriangleSoup(c.Triangles);
    const ModelInfo info = ComputeModelInfo(mesh);
    EXPECT_EQ(info.Triangles, static_cast<int64_t>(c.Triangles.size()));
    EXPECT_EQ(info.DistinctPoints, c.DistinctPoints);
    EXPECT_NEAR(info.SurfaceArea, c.Area, 1e-9);
    EXPECT_EQ(info.Closed, c.Closed);
    EXPECT_NEAR(info.Volume, c.Volume, 1e-9);
    EXPECT_EQ(info.OpenEdges, c.Open);
    EXPECT_EQ(info.OverSharedEdges, c.OverShared);
    EXPECT_EQ(info.DegenerateTriangles, c.Degenerate);
    EXPECT_EQ(info.InwardTriangles, c.Inward);
  }
}

TEST(ModelInfo, AFinelyCutSphereHoldsTheVolumeOfItsBall) {
  constexpr double radius = 50;
  // Starts outside 0 to 100, so a final 100 must have been written by the computation.
  std::atomic<int32_t> percent{-1};
  // 2 x 1000 x 500 triangles; the distinct points are two poles and 500 rings of 1000.
  const Mesh mesh = testing::TriangleSoup(testing::SphereTriangles(501, 1000, radius));
  ASSERT_EQ(TriangleCount(mesh), 1'000'000);
  const ModelInfo info = ComputeModelInfo(mesh, &percent);
  EXPECT_EQ(percent.load(), 100);
  EXPECT_TRUE(info.Closed);
  EXPECT_EQ(info.OpenEdges, 0);
  EXPECT_EQ(info.InwardTriangles, 0);
  EXPECT_EQ(info.DistinctPoints, 2 + 500 * 1000);
  const double ball = 4.0 / 3.0 * std::numbers::pi * radius * radius * radius;
  EXPECT_NEAR(info.Volume / ball, 1.0, 0.001);
  EXPECT_NEAR(info.SurfaceArea / (4 * std::numbers::pi * radius * radius), 1.0, 0.001);
  EXPECT_FLOAT_EQ(info.Bounds.MaxZ - info.Bounds.MinZ, 2 * radius);
}

TEST(ModelInfo, AnEmptyMeshHasNothingToReport) {
  const ModelInfo info = ComputeModelInfo(Mesh{});
  EXPECT_EQ(info.Triangles, 0);
  EXPECT_EQ(info.DistinctPoints, 0);
  EXPECT_FALSE(info.Closed);
  EXPECT_EQ(info.Volume, 0);
}

// A model far from the origin keeps its volume: the shares are taken about its centre.
TEST(ModelInfo, AModelFarFromTheOriginKeepsItsVolume) {
  // Floats near 1e6 are 1/16 apart, so these corners are exact and the sides are 2, 3 and 4.
  const Mesh mesh = testing::TriangleSoup(testing::BoxTriangles({1e6f, 1e6f, 1e6f}, {1e6f + 2, 1e6f + 3, 1e6f + 4}));
  const ModelInfo info = ComputeModelInfo(mesh);
  EXPECT_DOUBLE_EQ(info.Volume, 24);
  EXPECT_DOUBLE_EQ(info.SurfaceArea, 2 * (6 + 8 + 12));
}

}  // namespace
}  // namespace viewer
