// Small frames compared with reference pictures in testdata/. A reference is a text picture: one
// character per pixel from the palette on its first line. When a change of the drawing is intended,
// run the tests with RV_UPDATE_RENDER_REFERENCES=1 to rewrite the pictures, and review the diff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "viewer/render/pipeline.h"
#include "viewer/render/test_meshes.h"
#include "viewer/render/view_transform.h"
#include "viewer/scene/build_scene.h"
#include "viewer/scene/sphere.h"
#include "viewer/stl/stl_reader.h"

#ifndef RV_RENDER_TESTDATA
#error "RV_RENDER_TESTDATA must name the reference picture folder"
#endif

namespace viewer {
namespace {

using testing::AddCell;

// Colour refs (0x00BBGGRR) and their characters.
const std::map<int32_t, char> Palette = {
    {0x000000, '.'}, {0x00FFFF, 'y'}, {0x000080, 'r'}, {0x0000FF, 'R'}, {0x00FF00, 'G'},
    {0xFF0000, 'B'}, {0xFFFF00, 'C'}, {0xFF00FF, 'M'}, {0x808080, 'g'}, {0xFFFFFF, 'W'},
};

std::string Picture(const common::PixelImage& frame) {
  std::map<uint32_t, char> chars;
  std::string legend = "palette";
  for (const auto& [ref, ch] : Palette) {
    chars[common::PixelFromColorRef(ref)] = ch;
    legend += ' ';
    legend += ch;
  }
  std::string text = legend + "\n";
  for (int32_t y = 0; y < frame.Height; ++y) {
    for (int32_t x = 0; x < frame.Width; ++x) {
      const auto it = chars.find(frame.At(x, y));
      text += it == chars.end() ? '?' : it->second;
    }
    text += '\n';
  }
  return text;
}

void ExpectMatchesReference(const common::PixelImage& frame, const std::string& name) {
  const std::string path = std::string(RV_RENDER_TESTDATA) + "/" + name + ".txt";
  const std::string actual = Picture(frame);
  const char* update = std::getenv("RV_UPDATE_RENDER_REFERENCES");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    GTEST_SKIP() << "rewrote " << path;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << "no reference " << path << "; run with RV_UPDATE_RENDER_REFERENCES=1 to make it";
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(actual, expected.str()) << "frame differs from " << path << "; this frame:\n" << actual;
}

constexpr std::array<int32_t, 6> kFaces = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0xFF00FF, 0x808080};

struct Scene {
  Mesh mesh;
  ViewerSettings settings;
  ViewState view;
};

Scene Cube(int32_t size) {
  Scene s;
  AddCell(s.mesh, {0, 0, 0}, {10, 10, 10}, 0x00FF00, kFaces);
  SetDrawingArea(s.view, size, size);
  FitModel(s.mesh, s.view);
  return s;
}

void Turn(Scene& s) {
  RotateAboutX(s.mesh, 0.5f);
  RotateAboutY(s.mesh, 0.6f);
}

TEST(RenderReference, CubeStraightOnInTheDefaultColours) {
  Scene s = Cube(24);
  Pipeline(s.mesh, s.settings, s.view);
  ExpectMatchesReference(s.view.Frame, "cube_straight_on");
}

TEST(RenderReference, TurnedCubeWithGradientFacesAndNoLines) {
  Scene s = Cube(32);
  Turn(s);
  s.settings.TColorScheme = 0;
  s.settings.ShowLines = 0;
  Pipeline(s.mesh, s.settings, s.view);
  ExpectMatchesReference(s.view.Frame, "cube_turned_faces");
}

TEST(RenderReference, TurnedCubeOutlines) {
  Scene s = Cube(32);
  Turn(s);
  s.settings.DisplayType = 2;
  Pipeline(s.mesh, s.settings, s.view);
  ExpectMatchesReference(s.view.Frame, "cube_turned_lines");
}

TEST(RenderReference, TurnedCubeCornersAsGradientPoints) {
  Scene s = Cube(32);
  for (std::size_t i = 1; i < s.mesh.Points.size(); ++i) s.mesh.Points[i].GradientColor = i % 2 ? 0x0000FF : 0xFF0000;
  Turn(s);
  s.settings.DisplayType = 1;
  s.settings.Gradient = 1;
  s.settings.BColor = 0x808080;
  Pipeline(s.mesh, s.settings, s.view);
  ExpectMatchesReference(s.view.Frame, "cube_turned_points");
}

TEST(RenderReference, PainterOrderWithoutCulling) {
  // A far, wide cell behind a near, small one; with culling off the sort paints the near one last.
  Scene s;
  AddCell(s.mesh, {0, 0, 0}, {30, 30, 4}, 0xFF0000, {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000});
  AddCell(s.mesh, {10, 10, 10}, {20, 20, 14}, 0x00FF00, {0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00});
  SetDrawingArea(s.view, 28, 20);
  FitModel(s.mesh, s.view);
  RotateAboutY(s.mesh, 0.3f);
  s.settings.BackFace = 0;
  s.settings.TColorScheme = 1;
  s.settings.ShowLines = 0;
  Pipeline(s.mesh, s.settings, s.view);
  ExpectMatchesReference(s.view.Frame, "painter_order");
}

// A chiral model in an STL file's axes (y up, right-handed, facets wound anticlockwise seen from
// outside): an L-shaped prism, z from 0 to 10, whose stem stands on x 0..10, y 0..30 and whose foot
// points +x at the top, x 10..30, y 20..30. Looked at down -z with +y up, the foot is at the top right.
std::vector<std::array<Vec3f, 3>> LPrismFacets() {
  std::vector<std::array<Vec3f, 3>> facets;
  const auto quad = [&](Vec3f a, Vec3f b, Vec3f c, Vec3f d) {  // a-b-c-d anticlockwise from outside
    facets.push_back({a, b, c});
    facets.push_back({a, c, d});
  };
  // Front (z 10) and back (z 0) as three rectangles that meet edge to edge.
  const std::array<std::array<float, 4>, 3> rects = {{{0, 0, 10, 20}, {0, 20, 10, 30}, {10, 20, 30, 30}}};
  for (const auto& [x0, y0, x1, y1] : rects) {
    quad({x0, y0, 10}, {x1, y0, 10}, {x1, y1, 10}, {x0, y1, 10});
    quad({x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0});
  }
  // The sides, along the outline taken anticlockwise.
  const std::array<std::array<float, 2>, 6> outline = {{{0, 0}, {10, 0}, {10, 20}, {30, 20}, {30, 30}, {0, 30}}};
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const auto& p = outline[i];
    const auto& q = outline[(i + 1) % outline.size()];
    quad({p[0], p[1], 0}, {q[0], q[1], 0}, {q[0], q[1], 10}, {p[0], p[1], 10});
  }
  return facets;
}

std::string AsciiStl(const std::vector<std::array<Vec3f, 3>>& facets) {
  std::ostringstream text;
  text << "solid L\n";
  for (const auto& f : facets) {
    text << "facet normal 0 0 0\nouter loop\n";
    for (const Vec3f& v : f) text << "vertex " << v.x << ' ' << v.y << ' ' << v.z << '\n';
    text << "endloop\nendfacet\n";
  }
  text << "endsolid L\n";
  return text.str();
}

std::string BinaryStl(const std::vector<std::array<Vec3f, 3>>& facets) {
  std::string bytes(84 + 50 * facets.size(), '\0');
  auto* at = reinterpret_cast<uint8_t*>(bytes.data());
  common::PutU32(at + 80, static_cast<uint32_t>(facets.size()));
  for (std::size_t i = 0; i < facets.size(); ++i) {
    for (std::size_t k = 0; k < 3; ++k) {
      const Vec3f& v = facets[i][k];
      uint8_t* vertex = at + 84 + 50 * i + 12 + 12 * k;
      common::PutF32(vertex, v.x), common::PutF32(vertex + 4, v.y), common::PutF32(vertex + 8, v.z);
    }
  }
  return bytes;
}

// The L straight on in the height gradient: the front face is red (the top of the range), the back
// face blue; only the front may be drawn, as the sides are edge-on.
Scene StraightOnL(bool ascii) {
  Scene s;
  const auto facets = LPrismFacets();
  EXPECT_TRUE(ascii ? ParseSTLA(AsciiStl(facets), s.mesh) : ParseSTLB(BinaryStl(facets), s.mesh));
  SetDrawingArea(s.view, 32, 32);
  FitModel(s.mesh, s.view);
  s.settings.TColorScheme = 0;
  s.settings.ShowLines = 0;
  return s;
}

TEST(RenderReference, StlFilesKeepTheirHandedness) {
  for (const bool ascii : {true, false}) {
    SCOPED_TRACE(ascii ? "ASCII" : "binary");
    Scene s = StraightOnL(ascii);
    Pipeline(s.mesh, s.settings, s.view);
    const common::PixelImage& f = s.view.Frame;
    const uint32_t front = common::PixelFromColorRef(0x0000FF), background = common::PixelFromColorRef(0);
    // The L spans about pixels 5 to 26 each way: stem on the left, foot along the top to the right.
    EXPECT_EQ(f.At(24, 8), front) << "the foot, top right";
    EXPECT_EQ(f.At(8, 24), front) << "the stem, bottom left";
    EXPECT_EQ(f.At(8, 8), front) << "the corner, top left";
    EXPECT_EQ(f.At(24, 24), background) << "nothing bottom right";
    EXPECT_EQ(std::count(f.Pixels.begin(), f.Pixels.end(), common::PixelFromColorRef(0xFF0000)), 0)
        << "the back face is culled";
    if (ascii) ExpectMatchesReference(f, "stl_l_straight_on");
  }
}

TEST(RenderReference, TurnedStlInOneColourWithOutlines) {
  Scene s = StraightOnL(true);
  Turn(s);
  s.settings.TColorScheme = 2;
  s.settings.ShowLines = 1;
  Pipeline(s.mesh, s.settings, s.view);
  ExpectMatchesReference(s.view.Frame, "stl_l_turned");
}

TEST(RenderReference, ScenesAndTheSphereKeepTheScreensYAxis) {
  // Whatever was loaded before, a scene and the sphere are drawn with +y down the screen.
  Scene s = StraightOnL(true);
  ASSERT_TRUE(s.mesh.YUp);
  CreateSphere(s.mesh);
  EXPECT_FALSE(s.mesh.YUp);
  ASSERT_TRUE(ParseSTLA(AsciiStl(LPrismFacets()), s.mesh));
  BlockList blocks;
  SceneBlock block;
  block.SizeX = block.SizeY = block.SizeZ = 10;
  blocks.Blocks.push_back(block);
  common::UiPort quiet;
  ASSERT_TRUE(BuildScene(blocks, false, s.mesh, quiet).Built);
  EXPECT_FALSE(s.mesh.YUp);
}

}  // namespace
}  // namespace viewer
