#include "viewer/scene/sphere.h"

#include <gtest/gtest.h>

#include <cmath>

#include "viewer/scene/mesh_colors.h"

namespace viewer {
namespace {

TEST(CreateSphere, ShapeCountsAndColours) {
  Mesh mesh;
  mesh.BlocksExt = 3;
  CreateSphere(mesh);
  ASSERT_EQ(PointCount(mesh), 402);
  ASSERT_EQ(TriangleCount(mesh), 800);
  EXPECT_EQ(mesh.BlocksExt, 3);
  EXPECT_EQ(ShapeStatisticsText(mesh), "Unique Points:  402      Triangles:  800");
  EXPECT_EQ(mesh.Points[1].Orig, (Vec3f{0, 0, 100}));
  EXPECT_EQ(mesh.Points[402].Orig, (Vec3f{0, 0, -100}));
  // Ring 1, point j = 1: angle 0.314 at z = 100 - 200 / 21.
  double z = 100 - 200.0 / 21, rho = std::sqrt(100 * 100 - z * z);
  EXPECT_EQ(mesh.Points[3].Orig, (Vec3f{static_cast<float>(std::sin(0.314) * rho),
                                        static_cast<float>(std::cos(0.314) * rho), static_cast<float>(z)}));
  EXPECT_EQ(mesh.Triangles[1].A, 1);
  EXPECT_EQ(mesh.Triangles[1].B, 3);
  EXPECT_EQ(mesh.Triangles[1].C, 2);
  EXPECT_EQ(mesh.Triangles[800].A, 381 + 0);  // last band, k = 19: (a + 20, a + 1, a + 21) with a = 361
  EXPECT_EQ(mesh.Triangles[800].B, 362);
  EXPECT_EQ(mesh.Triangles[800].C, 382);
  // Gradient from red at the top pole to blue at the bottom; block colours black.
  EXPECT_EQ(mesh.Points[1].GradientColor, 0x0000FF);
  EXPECT_EQ(mesh.Points[402].GradientColor, 0xFF0000);
  for (size_t i = 1; i <= 800; ++i) ASSERT_EQ(mesh.Triangles[i].BlockColor, 0);
  EXPECT_FLOAT_EQ(mesh.Bounds.MaxZ, 100);
}

TEST(CreateSphere, OutsideFacesTheViewerAtTheFront) {
  // Every triangle's normal points away from the centre: on the screen (y down) the near ones run
  // clockwise, which the back-face test takes as facing.
  Mesh mesh;
  CreateSphere(mesh);
  int outward = 0;
  for (size_t i = 1; i <= 800; ++i) {
    const MeshTriangle& t = mesh.Triangles[i];
    Vec3f a = mesh.Points[t.A].Orig, b = mesh.Points[t.B].Orig, c = mesh.Points[t.C].Orig;
    Vec3f u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - a.x, c.y - a.y, c.z - a.z};
    Vec3f n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    if (n.x * (a.x + b.x + c.x) + n.y * (a.y + b.y + c.y) + n.z * (a.z + b.z + c.z) > 0) ++outward;
  }
  EXPECT_EQ(outward, 800);
}

}  // namespace
}  // namespace viewer
