/*
 * Checks the drag, wheel and key rules by running each on a small cube and comparing the resulting
 * positions with a known answer. For drags and key commands that answer comes from a copy of the
 * mesh, turned, moved or scaled directly by the view operations. The wheel is checked through one
 * corner's coordinate, and cases that must change nothing are compared with the untouched mesh or
 * by the returned flag.
 */
#include "viewer/render/view_input.h"

#include <gtest/gtest.h>

#include "viewer/render/test_meshes.h"
#include "viewer/render/view_transform.h"

namespace viewer {
namespace {

using testing::CubeMesh;

// Starts at 1 because slot 0 of Points is unused. The default tolerance of 0 demands equal values;
// SortedPoints is not compared.
void ExpectSamePositions(const Mesh& actual, const Mesh& expected, float tolerance = 0) {
  ASSERT_EQ(actual.Points.size(), expected.Points.size());
  for (std::size_t i = 1; i < actual.Points.size(); ++i) {
    EXPECT_NEAR(actual.Points[i].Pos.x, expected.Points[i].Pos.x, tolerance) << i;
    EXPECT_NEAR(actual.Points[i].Pos.y, expected.Points[i].Pos.y, tolerance) << i;
    EXPECT_NEAR(actual.Points[i].Pos.z, expected.Points[i].Pos.z, tolerance) << i;
  }
}

TEST(ViewInput, DragRotatesByTheFlagsWithTheFacingSideFollowingThePointer) {
  struct Case {
    const char* name;
    int32_t rotateX, rotateY;
    int32_t toX, toY;      // from (100, 100)
    float aboutX, aboutY;  // expected angles
  };
  // Angles are 0.02 per pixel of last minus new position: 10 down gives dy = -10 and -0.2 about x,
  // 5 right gives dx = -5 and +0.1 about y.
  const Case cases[] = {
      {"10 down, both axes", 1, 1, 100, 110, -0.2f, 0.0f},
      {"10 down, only y allowed: nothing turns", 0, 1, 100, 110, 0.0f, 0.0f},
      {"5 right, both axes", 1, 1, 105, 100, 0.0f, 0.1f},
      {"3 left and 4 up", 1, 1, 97, 96, 0.08f, -0.06f},
      {"diagonal, only x allowed", 1, 0, 120, 90, 0.2f, 0.0f},
  };
  ViewerSettings settings;
  for (const Case& c : cases) {
    settings.RotateX = c.rotateX;
    settings.RotateY = c.rotateY;
    Mesh mesh = CubeMesh(10);
    CenterModel(mesh);
    Mesh expected = mesh;
    RotateAboutX(expected, c.aboutX);
    RotateAboutY(expected, c.aboutY);
    DragState drag;
    DragBegin(drag, 100, 100);
    const DragTurn turn = DragMove(mesh, drag, settings, c.toX, c.toY);
    // The flags follow the settings, not the angle: the first case reports a turn about y although
    // its angle is 0.
    EXPECT_EQ(turn.AboutX, c.rotateX != 0) << c.name;
    EXPECT_EQ(turn.AboutY, c.rotateY != 0) << c.name;
    ExpectSamePositions(mesh, expected, 1e-5f);
    EXPECT_EQ(drag.LastX, c.toX);
    EXPECT_EQ(drag.LastY, c.toY);
  }
}

TEST(ViewInput, MovesOutsideADragTurnNothing) {
  ViewerSettings settings;
  Mesh mesh = CubeMesh(10);
  const Mesh before = mesh;
  DragState drag;
  EXPECT_FALSE(DragMove(mesh, drag, settings, 40, 40).Any());
  DragBegin(drag, 0, 0);
  DragEnd(drag);
  // DragEnd clears only the flag and leaves the last position at (0, 0), so the flag alone must
  // stop this move.
  EXPECT_FALSE(DragMove(mesh, drag, settings, 80, 80).Any());
  ExpectSamePositions(mesh, before);
}

TEST(ViewInput, WheelStepsTheSizeByItsSignOnly) {
  struct Case {
    int32_t delta;
    bool changed;
    float factor;
  };
  // Deltas 120 and 1 both give one step up, and -360 gives one step down, not three.
  const Case cases[] = {{120, true, 1.2f}, {1, true, 1.2f}, {-360, true, 0.8f}, {0, false, 1.0f}};
  for (const Case& c : cases) {
    Mesh mesh = CubeMesh(10);
    EXPECT_EQ(WheelTurned(mesh, c.delta), c.changed) << c.delta;
    // Point 7 is the corner (10, 10, 10) of the uncentred cube, so its x shows the factor
    // directly.
    EXPECT_EQ(mesh.Points[7].Pos.x, 10.0f * c.factor) << c.delta;
  }
}

TEST(ViewInput, OppositeKeyRotationsCancel) {
  for (const auto& [first, second] : {std::pair{544, 545}, std::pair{542, 543}}) {
    Mesh mesh = CubeMesh(10);
    CenterModel(mesh);
    const Mesh before = mesh;
    ASSERT_TRUE(ApplyViewCommand(mesh, first));
    ASSERT_TRUE(ApplyViewCommand(mesh, second));
    // Each turn rounds to floats, so the way back is close but need not be exact.
    ExpectSamePositions(mesh, before, 1e-5f);
  }
}

TEST(ViewInput, KeyCommandsRunTheirViewOperation) {
  struct Case {
    int32_t command;
    void (*expected)(Mesh&);
  };
  const Case cases[] = {
      {542, [](Mesh& m) { RotateAboutX(m, 0.03f); }},
      {543, [](Mesh& m) { RotateAboutX(m, -0.03f); }},
      {544, [](Mesh& m) { RotateAboutY(m, -0.03f); }},
      {545, [](Mesh& m) { RotateAboutY(m, 0.03f); }},
      {546, [](Mesh& m) { ChangeSize(m, 1); }},
      {547, [](Mesh& m) { ChangeSize(m, -1); }},
      {548, MoveUp},
      {549, MoveDown},
      {550, MoveLeft},
      {551, MoveRight},
  };
  for (const Case& c : cases) {
    Mesh mesh = CubeMesh(10);
    CenterModel(mesh);
    Mesh expected = mesh;
    c.expected(expected);
    EXPECT_TRUE(ApplyViewCommand(mesh, c.command)) << c.command;
    ExpectSamePositions(mesh, expected);
  }
  Mesh mesh = CubeMesh(10);
  // 541 and 552 lie just outside the command range on either side.
  EXPECT_FALSE(ApplyViewCommand(mesh, 541));
  EXPECT_FALSE(ApplyViewCommand(mesh, 552));
}

}  // namespace
}  // namespace viewer
