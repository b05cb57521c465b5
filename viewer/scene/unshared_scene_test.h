#pragma once
// Block scenes for the tests, and their meshes made the plain way: every cell's eight corners as
// points of their own (CreatePoints for every cell in order, then the colour passes), and the same
// mesh with the points that are equal in every field joined, numbered by the last place each occurs,
// as BuildScene makes it.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <tuple>
#include <vector>

#include "viewer/scene/build_scene.h"
#include "viewer/scene/mesh.h"
#include "viewer/scene/mesh_colors.h"
#include "viewer/scene/scene_block.h"

namespace viewer::testing {

// A block at (x, y, z) of the sizes and colour given; a scene of such blocks in order.
inline SceneBlock Block(int32_t x, int32_t y, int32_t z, int32_t sx, int32_t sy, int32_t sz, int32_t color = 255) {
  SceneBlock b;
  b.X = x, b.Y = y, b.Z = z, b.SizeX = sx, b.SizeY = sy, b.SizeZ = sz, b.Color = color;
  return b;
}

inline BlockList Scene(std::initializer_list<SceneBlock> blocks) {
  BlockList list;
  list.Blocks.insert(list.Blocks.end(), blocks);
  return list;
}

// The mesh of the plain procedure, with its distinct points counted.
inline Mesh UnsharedSceneMesh(const BlockList& blocks, bool skipFirstBlock) {
  std::vector<Cube> cubes = MakeCubes(blocks, skipFirstBlock);
  SceneGrid g = MakeGrid(cubes);
  Mesh mesh;
  auto f = [](int64_t v) { return static_cast<float>(v); };
  for (const Cube& c : cubes) {
    for (size_t i = 0; i + 1 < g.X.size(); ++i) {
      if (!(c.X0 <= g.X[i] && g.X[i] < c.X1)) continue;
      for (size_t j = 0; j + 1 < g.Y.size(); ++j) {
        if (!(c.Y0 <= g.Y[j] && g.Y[j] < c.Y1)) continue;
        for (size_t k = 0; k + 1 < g.Z.size(); ++k) {
          if (!(c.Z0 <= g.Z[k] && g.Z[k] < c.Z1)) continue;
          const Vec3f lo{f(g.X[i]), f(g.Y[j]), f(g.Z[k])}, hi{f(g.X[i + 1]), f(g.Y[j + 1]), f(g.Z[k + 1])};
          CreatePoints(mesh, CellCorners(lo, hi), c.Color);
          ++mesh.BlocksExt;
        }
      }
    }
  }
  SetPointColors(mesh);
  SetTriangleColors(mesh);
  mesh.UniquePointCount = UniquePoints(mesh);
  return mesh;
}

// The mesh with every set of points equal in all stored fields made one point, placed where the
// last of them was: points in the order of their last occurrence, triangles renumbered.
inline Mesh JoinEqualPoints(const Mesh& unshared) {
  using Key = std::tuple<float, float, float, float, float, float, float, float, int32_t, int32_t>;
  auto keyOf = [](const MeshPoint& p) {
    return Key{p.Pos.x,  p.Pos.y,    p.Pos.z,    p.Orig.x,     p.Orig.y,
               p.Orig.z, p.Screen.x, p.Screen.y, p.BlockColor, p.GradientColor};
  };
  std::map<Key, size_t> last;
  for (size_t i = 1; i < unshared.Points.size(); ++i) last[keyOf(unshared.Points[i])] = i;
  Mesh joined = unshared;
  joined.Points.resize(1);
  std::vector<int32_t> number(unshared.Points.size(), 0);
  for (size_t i = 1; i < unshared.Points.size(); ++i) {
    if (last[keyOf(unshared.Points[i])] != i) continue;
    joined.Points.push_back(unshared.Points[i]);
    number[i] = static_cast<int32_t>(joined.Points.size()) - 1;
  }
  for (size_t i = 1; i < unshared.Points.size(); ++i) number[i] = number[last[keyOf(unshared.Points[i])]];
  for (size_t t = 1; t < joined.Triangles.size(); ++t) {
    MeshTriangle& tri = joined.Triangles[t];
    tri.A = number[static_cast<size_t>(tri.A)], tri.B = number[static_cast<size_t>(tri.B)];
    tri.C = number[static_cast<size_t>(tri.C)];
  }
  joined.TotalPointCount = PointCount(unshared);
  return joined;
}

}  // namespace viewer::testing
