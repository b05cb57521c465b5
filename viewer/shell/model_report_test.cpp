/*
 * Checks the report and measuring texts against expected strings, on boxes built from triangles
 * and on chosen pairs of points. The meshes pass through ComputeModelInfo first, so the expected
 * counts, area and volume depend on that function as well as on the formatting. The file names
 * serve for their extension, which picks the unit length, and for the Model line.
 */
#include "viewer/shell/model_report.h"

#include <gtest/gtest.h>

#include "viewer/scene/model_shapes_test.h"

namespace viewer {
namespace {

TEST(ModelReport, TheInformationOfACubeInEachUnit) {
  const Mesh cube = testing::TriangleSoup(testing::BoxTriangles({0, 0, 0}, {20, 40, 10}));
  // By hand the area is 2 * (20*40 + 20*10 + 40*10) = 2800, which at 400 square units to the
  // square foot makes 7 sq ft; the volume 8000 is 20 cubed, one cubic foot.
  const ModelInfo info = ComputeModelInfo(cube);
  // A scene's unit is a twentieth of a foot: 20 x 40 x 10 units are 1' x 2' x 6".
  EXPECT_EQ(ModelInfoText(info, "/scenes/room.3db", kUnitsFeetInches),
            "Model: /scenes/room.3db\r\n"
            "Size: 1' 0\" x 2' 0\" x 0' 6\"\r\n"
            "Size in millimetres: 304.80 x 609.60 x 152.40\r\n"
            "Size in model units: 20 x 40 x 10 (one unit is 15.24 mm)\r\n"
            "Triangles: 12\r\n"
            "Distinct points: 8\r\n"
            "Surface area: 2800 square units (7.00 sq ft)\r\n"
            "Enclosed volume: 8000 cubic units (1.00 cu ft)\r\n"
            "Open edges: 0\r\n"
            "Edges shared by more than two triangles: 0\r\n"
            "Degenerate triangles: 0\r\n"
            "Triangles facing inward: 0\r\n");
  // The capitals in the extension check that its case is ignored.
  const std::string metric = ModelInfoText(info, "part.STL", kUnitsMillimetres);
  EXPECT_NE(metric.find("Size: 20.00 mm x 40.00 mm x 10.00 mm\r\n"), std::string::npos) << metric;
  EXPECT_NE(metric.find("(one unit is 1 mm)"), std::string::npos) << metric;
  EXPECT_NE(metric.find("Enclosed volume: 8000 cubic units (8000.00 mm\u00b3)"), std::string::npos) << metric;
  const std::string metres = ModelInfoText(info, "part.glb", kUnitsMetres);
  EXPECT_NE(metres.find("Size: 20.00 m x 40.00 m x 10.00 m\r\n"), std::string::npos) << metres;
}

TEST(ModelReport, AnOpenMeshHasNoVolume) {
  std::vector<testing::Corners> open = testing::BoxTriangles({0, 0, 0}, {1, 1, 1});
  // Each edge of the removed triangle keeps one triangle, which gives the 3 open edges expected
  // below.
  open.pop_back();
  const std::string text = ModelInfoText(ComputeModelInfo(testing::TriangleSoup(open)), "open.stl", kUnitsMillimetres);
  EXPECT_NE(text.find("Enclosed volume: none, the mesh is not closed\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Open edges: 3\r\n"), std::string::npos) << text;
}

TEST(ModelReport, MeasuredDistancesKeepTheirDirection) {
  // The second case runs from x = 20 to 0, so its dx is negative while the distance stays
  // positive.
  const struct {
    Vec3f A, B;
    const char* File;
    int32_t Units;
    const char* Text;
  } cases[] = {
      {{0, 0, 0}, {3, 4, 0}, "a.stl", kUnitsMillimetres, "Distance: 5.00 mm   dx: 3.00 mm   dy: 4.00 mm   dz: 0.00 mm"},
      {{20, 0, 0}, {0, 0, 0}, "room.3db", kUnitsFeetInches, "Distance: 1' 0\"   dx: -1' 0\"   dy: 0' 0\"   dz: 0' 0\""},
      {{0, 0, 0}, {0, 0, 1.5f}, "a.gltf", kUnitsMetres, "Distance: 1.50 m   dx: 0.00 m   dy: 0.00 m   dz: 1.50 m"},
  };
  for (const auto& c : cases) EXPECT_EQ(MeasureText(c.A, c.B, c.File, c.Units), c.Text);
}

}  // namespace
}  // namespace viewer
