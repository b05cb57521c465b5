// Small frames compared with reference pictures in testdata/. A reference is a text picture: one
// character per pixel from the palette on its first line. When a change of the drawing is intended,
// run the tests with RV_UPDATE_RENDER_REFERENCES=1 to rewrite the pictures, and review the diff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "viewer/render/pipeline.h"
#include "viewer/render/test_meshes.h"
#include "viewer/render/view_transform.h"

#ifndef RV_RENDER_TESTDATA
#error "RV_RENDER_TESTDATA must name the reference picture folder"
#endif

namespace viewer {
namespace {

using testing::AddCell;

// Colour refs (0x00BBGGRR) and their characters.
const std::map<int32_t, char> Palette = {
    {0x000000, '.'}, {0x00FFFF, 'y'}, {0x000080, 'r'}, {0x0000FF, 'R'}, {0x00FF00, 'G'}, {0xFF0000, 'B'},
    {0xFFFF00, 'C'}, {0xFF00FF, 'M'}, {0x808080, 'g'}, {0xFFFFFF, 'W'},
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

constexpr std::array<int32_t, 6> Faces = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0xFF00FF, 0x808080};

struct Scene {
  Mesh mesh;
  ViewerSettings settings;
  ViewState view;
};

Scene Cube(int32_t size) {
  Scene s;
  AddCell(s.mesh, {0, 0, 0}, {10, 10, 10}, 0x00FF00, Faces);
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

}  // namespace
}  // namespace viewer
