/*
 * Points are placed by index in a local mesh, triangles then join those indices, and the coloured
 * result replaces the caller's mesh in one move. The literal indices assume 20 rings of 20, so
 * rings and perRing cannot change alone.
 */
#include "viewer/scene/sphere.h"

#include <cmath>

#include "viewer/scene/mesh_colors.h"

namespace viewer {

void CreateSphere(Mesh& mesh) {
  constexpr double radius = 100;
  constexpr int rings = 20;
  constexpr int perRing = 20;
  // 6.28 / 20 rather than 2 pi / 20: the last point of a ring stops short of a full turn, as the
  // shape has always been.
  constexpr double angleStep = 0.314;
  // Dividing by 21 gaps keeps rings off the poles: z runs from about 90.5 to -90.5.
  constexpr double ringSpacing = 2 * radius / (rings + 1);

  Mesh sphere;
  sphere.BlocksExt = mesh.BlocksExt;
  // Slot 0 stays unused because indices start at 1.
  sphere.Points.resize(2 + rings * perRing + 1);
  auto place = [&](int index, double x, double y, double z) {
    MeshPoint& p = sphere.Points[index];
    p.Pos = p.Orig = Vec3f{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  };
  place(1, 0, 0, radius);
  place(402, 0, 0, -radius);
  for (int k = 1; k <= rings; ++k) {
    double z = radius - k * ringSpacing;
    double rho = std::sqrt(radius * radius - z * z);
    for (int j = 0; j < perRing; ++j) {
      place(2 + perRing * (k - 1) + j, std::sin(angleStep * j) * rho, std::cos(angleStep * j) * rho, z);
    }
  }

  MeshTriangles& t = sphere.Triangles;
  t.reserve(801);
  auto add = [&](int a, int b, int c) {
    MeshTriangle triangle;
    triangle.A = a, triangle.B = b, triangle.C = c;
    t.push_back(triangle);
  };
  for (int i = 2; i <= 20; ++i) add(1, i + 1, i);
  add(1, 2, 21);
  for (int i = 382; i <= 400; ++i) add(402, i, i + 1);
  add(402, 401, 382);
  for (int k = 1; k <= 19; ++k) {
    // One below ring k's first point: k = 19 gives 361, joining points 362-381 to 382-401.
    int a = 20 * (k - 1) + 1;
    for (int m = 1; m <= 19; ++m) {
      add(a + m, a + m + 21, a + m + 20);
      add(a + m, a + m + 1, a + m + 21);
    }
    // Closes the seam, where m + 1 would leave the ring.
    add(a + 20, a + 21, a + 40);
    add(a + 20, a + 1, a + 21);
  }
  SetPointColors(sphere);
  SetTriangleColors(sphere);
  mesh = std::move(sphere);
}

}  // namespace viewer
