#pragma once
// Small hand-made meshes for the renderer's tests: axis-aligned cells wound as the block mesh winds
// them (every triangle's (B - A) x (C - A) points out of the cell).

#include <algorithm>
#include <array>
#include <cstdint>

#include "viewer/scene/build_scene.h"
#include "viewer/scene/mesh.h"

namespace viewer::testing {

inline void UpdateBounds(Mesh& mesh) {
  ModelBounds b;
  for (std::size_t i = 1; i < mesh.Points.size(); ++i) {
    const Vec3f& o = mesh.Points[i].Orig;
    if (i == 1) {
      b = ModelBounds{o.x, o.x, o.y, o.y, o.z, o.z};
      continue;
    }
    b.MinX = std::min(b.MinX, o.x), b.MaxX = std::max(b.MaxX, o.x);
    b.MinY = std::min(b.MinY, o.y), b.MaxY = std::max(b.MaxY, o.y);
    b.MinZ = std::min(b.MinZ, o.z), b.MaxZ = std::max(b.MaxZ, o.z);
  }
  mesh.Bounds = b;
}

// Appends the cell from (x0, y0, z0) to (x1, y1, z1). Each triangle's GradientColor is
// faceColors[face] (face 0..5 in the order above) so tests can tell the faces apart.
inline void AddCell(Mesh& mesh, Vec3f lo, Vec3f hi, int32_t blockColor,
                    std::array<int32_t, 6> faceColors = {1, 2, 3, 4, 5, 6}) {
  const auto n = static_cast<int32_t>(mesh.Points.size()) - 1;
  const std::array<Vec3f, 8> corners = CellCorners(lo, hi);
  for (const Vec3f& c : corners) {
    MeshPoint p;
    p.Pos = p.Orig = c;
    p.BlockColor = blockColor;
    p.GradientColor = blockColor;
    mesh.Points.push_back(p);
    mesh.SortedPoints.push_back(p);
  }
  for (std::size_t k = 0; k < kCellTriangles.size(); ++k) {
    MeshTriangle t;
    t.A = n + kCellTriangles[k][0];
    t.B = n + kCellTriangles[k][1];
    t.C = n + kCellTriangles[k][2];
    t.BlockColor = blockColor;
    t.GradientColor = faceColors[k / 2];
    mesh.Triangles.push_back(t);
  }
  UpdateBounds(mesh);
}

inline Mesh CubeMesh(float size = 10, int32_t blockColor = 0x00FF00) {
  Mesh mesh;
  AddCell(mesh, {0, 0, 0}, {size, size, size}, blockColor);
  return mesh;
}

// Many overlapping cells at pseudo-random places (fixed seed), some on a shared grid so that many
// triangles have equal depths. Each triangle's BuildDepth holds its build position as an id.
inline Mesh Jumble(int cells, std::array<int32_t, 6> faceColors = {1, 2, 3, 4, 5, 6}) {
  Mesh mesh;
  uint32_t seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 8) % static_cast<uint32_t>(range));
  };
  for (int i = 0; i < cells; ++i) {
    const bool onGrid = i % 3 == 0;
    const Vec3f lo = onGrid ? Vec3f{10.0f * (i % 7), 10.0f * (i % 5), 0} : Vec3f{next(60), next(60), next(60)};
    const float size = onGrid ? 10 : 1 + next(20);
    AddCell(mesh, lo, {lo.x + size, lo.y + size, lo.z + size}, 0x010101 * (i % 200), faceColors);
  }
  for (std::size_t i = 1; i < mesh.Triangles.size(); ++i) mesh.Triangles[i].BuildDepth = static_cast<float>(i);
  return mesh;
}

}  // namespace viewer::testing
