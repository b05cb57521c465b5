// The section: nothing above the cut is drawn, a triangle across it shows its part below, and the cut
// through the model is outlined all round, its far side included.
#include "viewer/render/section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "common/ui_port.h"
#include "viewer/render/pipeline.h"
#include "viewer/render/raster.h"
#include "viewer/render/test_meshes.h"
#include "viewer/render/view_transform.h"
#include "viewer/scene/build_scene.h"
#include "viewer/scene/scene_file.h"

namespace viewer {
namespace {

double Area(const Vec3f& a, const Vec3f& b, const Vec3f& c) {  // signed, in x and y
  return ((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
          (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x)) /
         2;
}

// A right triangle in the x-y plane with its heights in y (so the part below a cut is easy to
// measure): corners (0, 0), (4, 0), (0, 4), heights 0, 0, 4, or turned so another corner is high.
TEST(Section, TheCutKeepsThePartBelowInOrderWithItsEdgesMarked) {
  struct Case {
    const char* name;
    float h[3];
    float cut;
    int pieces;
    double area;   // of the part below
    int cutEdges;  // edges in the cut, over all pieces
    int outlined;  // edges of the triangle's own, over all pieces
  } cases[] = {
      {"two corners below", {0, 0, 4}, 2, 2, 6, 1, 3},
      {"one corner below", {0, 4, 4}, 1, 1, 0.5, 1, 2},
      {"a corner on the cut is where its edges cross", {0, 4, 2}, 2, 1, 4, 1, 2},
      {"above but the first corner", {1, 4, 3}, 2, 1, 4.0 / 3.0, 1, 2},
      {"above but the last two corners", {4, 0, 0}, 2, 2, 6, 1, 3},
  };
  const Vec3f pos[3] = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}};
  for (const Case& c : cases) {
    CutPiece pieces[2];
    const int count = CutTriangle(pos, c.h, c.cut, pieces);
    ASSERT_EQ(count, c.pieces) << c.name;
    double area = 0;
    int cutEdges = 0, outlined = 0;
    for (int k = 0; k < count; ++k) {
      const double a = Area(pieces[k].Corners[0], pieces[k].Corners[1], pieces[k].Corners[2]);
      EXPECT_GE(a, 0) << c.name << ": a piece turned over";
      area += a;
      EXPECT_EQ(pieces[k].Cut & pieces[k].Outline, 0) << c.name;
      cutEdges += std::popcount(static_cast<unsigned>(pieces[k].Cut));
      outlined += std::popcount(static_cast<unsigned>(pieces[k].Outline));
      // Every corner lies in the triangle, at or below the cut by the heights interpolated over it.
      for (const Vec3f& p : pieces[k].Corners) EXPECT_LE(p.x + p.y, 4.0f + 1e-5f) << c.name;
    }
    EXPECT_EQ(cutEdges, c.cutEdges) << c.name;
    EXPECT_EQ(outlined, c.outlined) << c.name;
    EXPECT_NEAR(area, c.area, 1e-5) << c.name;
  }
}

// Pixels of a colour in the frame.
int Count(const common::PixelImage& frame, int32_t colorRef) {
  return static_cast<int>(std::count(frame.Pixels.begin(), frame.Pixels.end(), common::PixelFromColorRef(colorRef)));
}

constexpr std::array<int32_t, 6> kFaces = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0xFF00FF, 0x808080};

// A cell cut half way up, from the front right above: its top is gone, its sides keep their lower
// halves, and the cut's square is outlined in the line colour on every side, the far two (of faces
// that face away and are not drawn) as well, with or without the depth test.
TEST(Section, ACutCellShowsItsLowerHalfAndTheCutsOutline) {
  for (const int32_t depthBuffer : {0, 1}) {
    Mesh mesh;
    testing::AddCell(mesh, {0, 0, 0}, {10, 10, 10}, 0, kFaces);
    ViewState view;
    SetDrawingArea(view, 96, 96);
    ShowPresetView(mesh, view, PresetView::ThreeQuarter);
    ViewerSettings settings;
    settings.TColorScheme = 0;
    settings.ShowLines = 0;
    settings.DepthBuffer = depthBuffer;
    Pipeline(mesh, settings, view);
    const int front = Count(view.Frame, kFaces[3]), side = Count(view.Frame, kFaces[4]);
    ASSERT_GT(Count(view.Frame, kFaces[2]), 100) << "the top";
    view.Section = SectionCut{true, 5};
    Pipeline(mesh, settings, view);
    const std::string name = depthBuffer ? "by the depth test" : "in depth order";
    EXPECT_EQ(Count(view.Frame, kFaces[2]), 0) << name << ": the top is above the cut";
    EXPECT_NEAR(Count(view.Frame, kFaces[3]), front / 2, front / 8) << name;
    EXPECT_NEAR(Count(view.Frame, kFaces[4]), side / 2, side / 8) << name;
    // The middle of each side of the cut's square: Pos half way between a bottom and a top corner.
    const auto cutPixel = [&](int bottom1, int bottom2) {
      Vec3f mid{};
      for (int corner : {bottom1, bottom2, bottom1 + 4, bottom2 + 4}) {
        mid.x += mesh.Points[static_cast<std::size_t>(corner)].Pos.x / 4;
        mid.y += mesh.Points[static_cast<std::size_t>(corner)].Pos.y / 4;
      }
      return ToPixel(view.DrawOrigin.x + mid.x, view.DrawOrigin.y + mid.y);
    };
    const uint32_t line = common::PixelFromColorRef(settings.LineColor);
    for (const auto& [p, q] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 4}, std::pair{4, 1}}) {
      const PixelPoint at = cutPixel(p, q);
      bool outlined = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) outlined = outlined || view.Frame.At(at.X + dx, at.Y + dy) == line;
      EXPECT_TRUE(outlined) << name << ": the cut between corners " << p << " and " << q << " at " << at.X << ", "
                            << at.Y;
    }
  }
}

// The cottage from above: its roof hides the rooms; cut below the roof, their floor shows.
TEST(Section, ACutBelowTheRoofShowsTheRoomsInside) {
  BlockList blocks;
  ASSERT_TRUE(LoadSceneFile(std::string(RV_EXAMPLES_DIR) + "/scenes/cottage.3db", blocks));
  Mesh mesh;
  common::UiPort quiet;
  ASSERT_TRUE(BuildScene(blocks, false, mesh, quiet).Built);
  ViewState view;
  SetDrawingArea(view, 160, 120);
  FitModel(mesh, view);
  ViewerSettings settings;
  settings.TColorScheme = 1;
  settings.ShowLines = 0;
  constexpr int32_t floor = 8425632;  // the slab the walls stand on
  Pipeline(mesh, settings, view);
  EXPECT_EQ(Count(view.Frame, floor), 0);
  view.Section = SectionCut{true, 100};
  Pipeline(mesh, settings, view);
  EXPECT_GT(Count(view.Frame, floor), 1000);
  settings.DisplayType = 1;  // points: those above the cut are not drawn either
  settings.Gradient = 0;
  settings.PointColor = 0x00FFFF;
  view.Section = SectionCut{true, -1};
  Pipeline(mesh, settings, view);
  EXPECT_EQ(Count(view.Frame, 0x00FFFF), 0);
}

}  // namespace
}  // namespace viewer
