#pragma once
// Meshes with known answers for the model information's tests and benchmark, made as triangle
// soups: every triangle with three points of its own, wound so (B - A) x (C - A) points out.

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "viewer/scene/build_scene.h"
#include "viewer/scene/mesh.h"
#include "viewer/scene/mesh_colors.h"

namespace viewer::testing {

using Corners = std::array<Vec3f, 3>;

// A mesh of the triangles given, three points each, with its bounds and colours set.
inline Mesh TriangleSoup(const std::vector<Corners>& triangles) {
  Mesh mesh;
  mesh.Points.reserve(3 * triangles.size() + 1);
  mesh.Triangles.reserve(triangles.size() + 1);
  for (const Corners& t : triangles) {
    MeshTriangle tri;
    for (int k = 0; k < 3; ++k) {
      MeshPoint p;
      p.Pos = p.Orig = t[static_cast<std::size_t>(k)];
      mesh.Points.push_back(p);
      (k == 0 ? tri.A : k == 1 ? tri.B : tri.C) = static_cast<int32_t>(mesh.Points.size()) - 1;
    }
    mesh.Triangles.push_back(tri);
  }
  SetPointColors(mesh);
  SetTriangleColors(mesh);
  return mesh;
}

// The twelve triangles of the box from lo to hi, two per face, as the block mesh winds a cell.
inline std::vector<Corners> BoxTriangles(Vec3f lo, Vec3f hi) {
  const std::array<Vec3f, 8> c = CellCorners(lo, hi);
  std::vector<Corners> out;
  for (const auto& f : kCellTriangles) out.push_back({c[f[0] - 1], c[f[1] - 1], c[f[2] - 1]});
  return out;
}

// The tetrahedron (0,0,0), (1,0,0), (0,1,0), (0,0,1), wound outward.
inline std::vector<Corners> TetrahedronTriangles() {
  const Vec3f o{0, 0, 0}, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  return {{o, y, x}, {o, x, z}, {o, z, y}, {x, y, z}};
}

// A closed sphere of the given radius about the origin: stacks bands from pole to pole, slices
// around, 2 x slices x (stacks - 1) triangles; corners shared between triangles have equal floats.
inline std::vector<Corners> SphereTriangles(int stacks, int slices, double radius) {
  auto at = [&](int i, int j) {
    if (i == 0) return Vec3f{0, 0, static_cast<float>(radius)};
    if (i == stacks) return Vec3f{0, 0, static_cast<float>(-radius)};
    const double theta = std::numbers::pi * i / stacks;
    const double phi = 2 * std::numbers::pi * (j % slices) / slices;
    return Vec3f{static_cast<float>(radius * std::sin(theta) * std::cos(phi)),
                 static_cast<float>(radius * std::sin(theta) * std::sin(phi)),
                 static_cast<float>(radius * std::cos(theta))};
  };
  std::vector<Corners> out;
  out.reserve(2 * static_cast<std::size_t>(slices) * static_cast<std::size_t>(stacks - 1));
  for (int i = 0; i < stacks; ++i) {
    for (int j = 0; j < slices; ++j) {
      // Seen from outside the corners run anticlockwise: down the band, then around it (+phi).
      if (i != stacks - 1) out.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
      if (i != 0) out.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
    }
  }
  return out;
}

}  // namespace viewer::testing
