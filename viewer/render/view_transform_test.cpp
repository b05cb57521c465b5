#include "viewer/render/view_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "viewer/render/facing.h"
#include "viewer/render/test_meshes.h"
#include "viewer/render/view_input.h"

namespace viewer {
namespace {

using testing::AddCell;
using testing::CubeMesh;

double FarthestFromOrigin(const Mesh& mesh) {
  double r = 0;
  for (std::size_t i = 1; i < mesh.Points.size(); ++i) {
    const Vec3f& p = mesh.Points[i].Pos;
    r = std::max(r, std::sqrt(double{p.x} * p.x + double{p.y} * p.y + double{p.z} * p.z));
  }
  return r;
}

void ExpectNear(const Vec3f& actual, const Vec3f& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(ViewTransform, FittingPlacesTheFarthestPointAt95PercentOfHalfTheSmallerSide) {
  struct Case {
    const char* name;
    int32_t width, height;
    double radius;
  };
  const Case cases[] = {
      {"700 x 500", 700, 500, 237.5},
      {"500 x 700", 500, 700, 237.5},
      {"480 x 225", 480, 225, 106.875},
      {"odd 101 x 300", 101, 300, 47.975},
  };
  for (const Case& c : cases) {
    Mesh mesh;
    AddCell(mesh, {-30, 5, 2}, {70, 40, 9}, 7);  // off centre and not a cube
    ViewState view;
    SetDrawingArea(view, c.width, c.height);
    FitModel(mesh, view);
    EXPECT_NEAR(FarthestFromOrigin(mesh), c.radius, 1e-3) << c.name;
  }
}

TEST(ViewTransform, CenterModelStartsFromOrigAndDiscardsTheView) {
  Mesh mesh = CubeMesh(10);
  RotateAboutX(mesh, 0.7f);
  ChangeSize(mesh, 1);
  MoveLeft(mesh);
  CenterModel(mesh);
  ExpectNear(mesh.Points[1].Pos, {-5, -5, -5});
  ExpectNear(mesh.Points[7].Pos, {5, 5, 5});
}

TEST(ViewTransform, ResetAfterRotationsRestoresTheFittedView) {
  Mesh mesh = CubeMesh(10);
  ViewState view;
  SetDrawingArea(view, 700, 500);
  FitModel(mesh, view);
  const Mesh fitted = mesh;
  for (int i = 0; i < 25; ++i) ApplyViewCommand(mesh, 542 + i % 10);
  ResetView(mesh, view);
  for (std::size_t i = 1; i < mesh.Points.size(); ++i) EXPECT_EQ(mesh.Points[i].Pos, fitted.Points[i].Pos) << i;
}

TEST(ViewTransform, ResetModelRestoresOrigInBothPointArrays) {
  Mesh mesh = CubeMesh(4);
  for (auto* points : {&mesh.Points, &mesh.SortedPoints}) (*points)[3].Pos = {99, 99, 99};
  ResetModel(mesh);
  EXPECT_EQ(mesh.Points[3].Pos, (Vec3f{4, 4, 0}));
  EXPECT_EQ(mesh.SortedPoints[3].Pos, (Vec3f{4, 4, 0}));
}

TEST(ViewTransform, AYUpModelIsShownWithItsYAxisTurnedOverAndOrigKept) {
  // Orig y 1..3 about a centre of 2: the top of the model (y 3) comes to the top of the screen.
  Mesh mesh;
  AddCell(mesh, {0, 1, 0}, {4, 3, 2}, 7);
  mesh.YUp = true;
  CenterModel(mesh);
  EXPECT_EQ(mesh.Points[1].Pos, (Vec3f{-2, 1, -1}));  // Orig (0, 1, 0)
  EXPECT_EQ(mesh.Points[7].Pos, (Vec3f{2, -1, 1}));   // Orig (4, 3, 2)
  ResetModel(mesh);
  for (auto* points : {&mesh.Points, &mesh.SortedPoints}) {
    EXPECT_EQ((*points)[7].Pos, (Vec3f{4, -3, 2}));
    EXPECT_EQ((*points)[7].Orig, (Vec3f{4, 3, 2}));
  }
}

TEST(ViewTransform, RotationsTurnTheAxesTheDocumentedWay) {
  Mesh mesh;
  MeshPoint p;
  p.Pos = {0, 1, 0};
  mesh.Points.push_back(p);
  p.Pos = {0, 0, 1};
  mesh.Points.push_back(p);
  const float quarter = static_cast<float>(M_PI / 2);
  RotateAboutX(mesh, quarter);  // y toward z
  ExpectNear(mesh.Points[1].Pos, {0, 0, 1});
  ExpectNear(mesh.Points[2].Pos, {0, -1, 0});
  RotateAboutY(mesh, quarter);  // z toward x
  ExpectNear(mesh.Points[1].Pos, {1, 0, 0});
  ExpectNear(mesh.Points[2].Pos, {0, -1, 0});
}

TEST(ViewTransform, MovesShiftByTenPixelsWhateverTheZoom) {
  struct Case {
    int32_t command;
    Vec3f shift;
  };
  const Case cases[] = {{548, {0, -10, 0}}, {549, {0, 10, 0}}, {550, {-10, 0, 0}}, {551, {10, 0, 0}}};
  for (const Case& c : cases) {
    Mesh mesh = CubeMesh(2);
    for (int i = 0; i < 5; ++i) ChangeSize(mesh, 1);
    const Vec3f before = mesh.Points[7].Pos;
    ASSERT_TRUE(ApplyViewCommand(mesh, c.command));
    ExpectNear(mesh.Points[7].Pos, {before.x + c.shift.x, before.y + c.shift.y, before.z + c.shift.z});
  }
}

TEST(ViewTransform, ChangeSizeUsesThe32BitFactorAndDoesNotRoundTrip) {
  Mesh mesh = CubeMesh(100);
  ChangeSize(mesh, 1);
  EXPECT_EQ(mesh.Points[7].Pos.x, 100.0f * 1.2f);
  ChangeSize(mesh, -1);
  EXPECT_EQ(mesh.Points[7].Pos.x, 100.0f * 1.2f * 0.8f);
  EXPECT_NEAR(mesh.Points[7].Pos.x, 96.0f, 1e-4f);
}

TEST(ViewTransform, DegenerateModelsAndAreasLeaveThePositionsAlone) {
  Mesh empty;
  ScaleToFit(empty, 700, 500);
  RotateAboutX(empty, 1);
  ChangeSize(empty, 1);
  CenterModel(empty);
  EXPECT_EQ(PointCount(empty), 0);

  Mesh atOrigin = CubeMesh(0);
  ScaleToFit(atOrigin, 700, 500);
  EXPECT_EQ(atOrigin.Points[5].Pos, (Vec3f{0, 0, 0}));

  // A window shrunk to nothing must not collapse the model for good.
  Mesh cube = CubeMesh(10);
  ScaleToFit(cube, 0, 500);
  ScaleToFit(cube, 700, -20);
  EXPECT_EQ(cube.Points[7].Pos, (Vec3f{10, 10, 10}));
}

// The faces of a cell that face the viewer after a preset view, as the back-face test finds them,
// for a scene (y down the canvas) and for a model whose y points up; the faces are named by the side
// of the cell they lie on. The top (z1) is always up the screen from the bottom (z0) where both
// show edge on, and the fitted model fills the area as a load does.
TEST(ViewTransform, PresetViewsShowTheirSidesOfACell) {
  const char* faceNames[] = {"z0", "y0", "z1", "y1", "x1", "x0"};
  struct Case {
    PresetView preset;
    bool yUp;
    const char* facing;
  } cases[] = {
      {PresetView::Top, false, "z1"},
      {PresetView::Top, true, "z1"},
      {PresetView::Front, false, "y1"},
      {PresetView::Front, true, "y0"},
      {PresetView::Side, false, "x1"},
      {PresetView::Side, true, "x1"},
      {PresetView::ThreeQuarter, false, "z1 y1 x1"},
      {PresetView::ThreeQuarter, true, "y0 z1 x1"},
  };
  for (const Case& c : cases) {
    Mesh mesh;
    AddCell(mesh, {0, 0, 0}, {10, 20, 30}, 7);
    mesh.YUp = c.yUp;
    RotateAboutX(mesh, 1.0f);  // a view to discard
    ViewState view;
    SetDrawingArea(view, 300, 200);
    ShowPresetView(mesh, view, c.preset);
    std::string facing;
    for (std::size_t t = 1; t < mesh.Triangles.size(); t += 2) {
      const MeshTriangle& tri = mesh.Triangles[t];
      const float value = FacingValue(mesh.Points[tri.A].Pos, mesh.Points[tri.B].Pos, mesh.Points[tri.C].Pos,
                                      c.yUp ? -1000.0f : 1000.0f);
      if (value > 0) facing += (facing.empty() ? "" : " ") + std::string(faceNames[t / 2]);
    }
    const std::string name = std::to_string(static_cast<int>(c.preset)) + (c.yUp ? " y up" : "");
    EXPECT_EQ(facing, c.facing) << name;
    EXPECT_NEAR(FarthestFromOrigin(mesh), 0.95 * 100, 1e-3) << name;
    if (c.preset != PresetView::Top) {
      // Points 1 and 5 are the corners (0, 0, 0) and (0, 0, 30).
      EXPECT_LT(mesh.Points[5].Pos.y, mesh.Points[1].Pos.y) << name;
    }
  }
}

TEST(ViewTransform, ProjectCopiesPosXYToScreen) {
  Mesh mesh = CubeMesh(3);
  RotateAboutY(mesh, 0.3f);
  Project(mesh.Points);
  for (std::size_t i = 1; i < mesh.Points.size(); ++i) {
    EXPECT_EQ(mesh.Points[i].Screen, (Vec2f{mesh.Points[i].Pos.x, mesh.Points[i].Pos.y}));
  }
}

TEST(ViewTransform, DrawingAreaOriginKeepsHalfPixels) {
  ViewState view;
  SetDrawingArea(view, 701, 434);
  EXPECT_EQ(view.DrawOrigin, (Vec2f{350.5f, 217.0f}));
  EXPECT_EQ(view.Frame.Width, 701);
  EXPECT_EQ(view.Frame.Height, 434);
  SetDrawingArea(view, -5, 10);
  EXPECT_EQ(view.Width, 0);
  EXPECT_TRUE(view.Frame.Pixels.empty());
}

// A mesh big enough that the view operations split it over several threads: every operation must
// leave each point where the formula applied to that point alone puts it, bit for bit, and a drag's
// two turns in one pass where the two turns one after the other put it.
TEST(ViewTransform, BigMeshesMoveEveryPointAsTheFormulaDoes) {
  Mesh mesh;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(-500, 500);
  const std::size_t points = 600'001;  // several shares of the split, the last one shorter
  mesh.Points.resize(points + 1);
  for (std::size_t i = 1; i <= points; ++i) {
    mesh.Points[i].Orig = Vec3f{coordinate(random), coordinate(random), coordinate(random)};
    mesh.Points[i].Pos = mesh.Points[i].Orig;
  }
  mesh.Points[points].Orig = Vec3f{900, -900, 900};  // the farthest point last, in the last share
  mesh.Bounds = {-500, 900, -900, 500, -500, 900};
  mesh.YUp = true;

  auto turnX = [](Vec3f p, float a) {
    const double c = std::cos(double{a}), s = std::sin(double{a}), y = p.y, z = p.z;
    return Vec3f{p.x, static_cast<float>(c * y - s * z), static_cast<float>(s * y + c * z)};
  };
  auto turnY = [](Vec3f p, float a) {
    const double c = std::cos(double{a}), s = std::sin(double{a}), x = p.x, z = p.z;
    return Vec3f{static_cast<float>(s * z + c * x), p.y, static_cast<float>(c * z - s * x)};
  };
  std::vector<Vec3f> expected(points + 1);
  auto check = [&](const char* step) {
    for (std::size_t i = 1; i <= points; ++i) {
      ASSERT_EQ(mesh.Points[i].Pos, expected[i]) << step << ", point " << i;
    }
  };

  CenterModel(mesh);
  for (std::size_t i = 1; i <= points; ++i) {
    const Vec3f o = mesh.Points[i].Orig;
    expected[i] = Vec3f{o.x - 200.0f, -1.0f * (o.y - -200.0f), o.z - 200.0f};
  }
  check("CenterModel");

  ScaleToFit(mesh, 700, 500);
  const double r = std::sqrt(3.0 * 700.0 * 700.0);  // the last point, (700, 700, 700) from the centre
  const auto k = static_cast<float>(kFitFraction * 500 / (2.0 * r));
  for (std::size_t i = 1; i <= points; ++i)
    expected[i] = Vec3f{expected[i].x * k, expected[i].y * k, expected[i].z * k};
  check("ScaleToFit");

  RotateAboutX(mesh, 0.3f);
  for (std::size_t i = 1; i <= points; ++i) expected[i] = turnX(expected[i], 0.3f);
  check("RotateAboutX");
  RotateAboutY(mesh, -0.7f);
  for (std::size_t i = 1; i <= points; ++i) expected[i] = turnY(expected[i], -0.7f);
  check("RotateAboutY");

  DragState drag;
  DragBegin(drag, 100, 100);
  ViewerSettings settings;
  DragMove(mesh, drag, settings, 97, 104);  // 3 left, 4 down
  for (std::size_t i = 1; i <= points; ++i) expected[i] = turnY(turnX(expected[i], 0.02f * -4), -0.02f * 3);
  check("a drag about both axes");

  MoveLeft(mesh);
  ChangeSize(mesh, 1);
  for (std::size_t i = 1; i <= points; ++i) {
    const Vec3f p{expected[i].x - 10, expected[i].y, expected[i].z};
    expected[i] = Vec3f{p.x * (1.0f + 0.2f), p.y * (1.0f + 0.2f), p.z * (1.0f + 0.2f)};
  }
  check("MoveLeft and ChangeSize");
}

}  // namespace
}  // namespace viewer
