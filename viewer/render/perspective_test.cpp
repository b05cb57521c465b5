// The perspective view: a fitted model stays in the frame from every side, the depth sort still
// paints the far faces first, and the back-face test follows the corners as they are projected.
#include <gtest/gtest.h>

#include <cmath>

#include "viewer/render/pipeline.h"
#include "viewer/render/test_meshes.h"
#include "viewer/render/view_transform.h"
#include "viewer/scene/sphere.h"

namespace viewer {
namespace {

constexpr std::array<int32_t, 6> kFaces = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0xFF00FF, 0x808080};

int Count(const common::PixelImage& frame, int32_t colorRef) {
  return static_cast<int>(std::count(frame.Pixels.begin(), frame.Pixels.end(), common::PixelFromColorRef(colorRef)));
}

TEST(Perspective, AFittedModelStaysInTheFrameFromEverySide) {
  for (const bool sphere : {false, true}) {
    Mesh mesh = testing::CubeMesh(10);
    if (sphere) CreateSphere(mesh);
    ViewState view;
    SetDrawingArea(view, 200, 120);
    const Projection projection = ProjectionOf(true, view);
    for (int turn = 0; turn < 24; ++turn) {
      FitModel(mesh, view);
      RotateAboutX(mesh, 0.37f * static_cast<float>(turn));
      RotateAboutY(mesh, -0.61f * static_cast<float>(turn));
      for (std::size_t i = 1; i < mesh.Points.size(); ++i) {
        const Vec2f s = ProjectPos(mesh.Points[i].Pos, projection);
        ASSERT_LE(std::fabs(s.x), 100.0f) << (sphere ? "sphere" : "cube") << " turn " << turn;
        ASSERT_LE(std::fabs(s.y), 60.0f) << (sphere ? "sphere" : "cube") << " turn " << turn;
      }
    }
  }
}

// A cube seen straight on: in perspective its far face and its sides lie inside the near face's
// outline, so with every face drawn (BackFace 0) the sort paints them first and only the near face
// shows; the back-face test draws the near face alone. Moved to the right of the viewpoint, its left
// side turns toward the viewer in perspective (and is drawn), while straight down z it is edge on.
TEST(Perspective, FarFacesArePaintedFirstAndTheFacingFollowsTheProjection) {
  for (const int32_t backFace : {0, 1}) {
    Mesh mesh;
    testing::AddCell(mesh, {0, 0, 0}, {10, 10, 10}, 0, kFaces);
    ViewState view;
    SetDrawingArea(view, 64, 64);
    FitModel(mesh, view);
    ViewerSettings settings;
    settings.Perspective = 1;
    settings.BackFace = backFace;
    settings.TColorScheme = 0;
    settings.ShowLines = 0;
    Pipeline(mesh, settings, view);
    EXPECT_GT(Count(view.Frame, kFaces[2]), 400) << "the near face (z1), BackFace " << backFace;
    for (int face : {0, 1, 3, 4, 5})
      EXPECT_EQ(Count(view.Frame, kFaces[face]), 0) << "face " << face << ", BackFace " << backFace;
  }
  for (const int32_t perspective : {0, 1}) {
    Mesh mesh;
    testing::AddCell(mesh, {0, 0, 0}, {10, 10, 10}, 0, kFaces);
    ViewState view;
    SetDrawingArea(view, 128, 128);
    FitModel(mesh, view);
    ChangeSize(mesh, -1);
    ChangeSize(mesh, -1);
    for (int step = 0; step < 5; ++step) MoveRight(mesh);
    ViewerSettings settings;
    settings.Perspective = perspective;
    settings.TColorScheme = 0;
    settings.ShowLines = 0;
    Pipeline(mesh, settings, view);
    EXPECT_EQ(Count(view.Frame, kFaces[5]) > 60, perspective == 1) << "the left side (x0), perspective " << perspective;
    EXPECT_EQ(Count(view.Frame, kFaces[4]), 0) << "the right side (x1), perspective " << perspective;
  }
}

TEST(Perspective, PointsAtOrBehindTheViewpointAreNotDrawn) {
  ViewState view;
  SetDrawingArea(view, 100, 50);  // the viewpoint at z = 100
  const Projection projection = ProjectionOf(true, view);
  EXPECT_EQ(projection.Distance, 100.0);
  EXPECT_EQ(ProjectPos({10, -20, 0}, projection), (Vec2f{10, -20}));
  EXPECT_EQ(ProjectPos({10, -20, 50}, projection), (Vec2f{20, -40}));
  EXPECT_EQ(ProjectPos({10, -20, -100}, projection), (Vec2f{5, -10}));
  for (const float z : {99.5f, 100.0f, 300.0f}) EXPECT_TRUE(std::isnan(ProjectPos({1, 1, z}, projection).x)) << z;
  EXPECT_EQ(ProjectPos({10, -20, 50}, ProjectionOf(false, view)), (Vec2f{10, -20}));
  EXPECT_LT(TestDepth(-10, projection), TestDepth(0, projection));
  EXPECT_LT(TestDepth(0, projection), TestDepth(10, projection));
}

}  // namespace
}  // namespace viewer
