#include "viewer/render/mesh_pick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "viewer/scene/model_shapes_test.h"

namespace viewer {
namespace {

// Two boxes one above the other, 0..10 on x and y, 0..10 and 20..30 on z.
Mesh Tower(bool yUp) {
  std::vector<testing::Corners> t = testing::BoxTriangles({0, 0, 0}, {10, 10, 10});
  for (const testing::Corners& c : testing::BoxTriangles({0, 0, 20}, {10, 10, 30})) t.push_back(c);
  Mesh mesh = testing::TriangleSoup(t);
  mesh.YUp = yUp;
  return mesh;
}

// The view of a 100 x 100 drawing area with the model's centre at its middle, one unit a pixel.
struct View {
  Mesh Model;
  Projection Shown;
  Vec2f Origin{50, 50};
};

TEST(MeshPick, TheNearestFaceUnderThePointerIsFoundInEveryView) {
  const double quarter = std::numbers::pi / 2;
  const struct {
    const char* Name;
    bool YUp;
    double TurnX;  // about x after centring, as Ctrl+Up turns
    bool Perspective;
    double X, Y;  // drawing-area pixel
    bool Hits;
    Vec3f Place;  // in model coordinates
  } cases[] = {
      {"top, centre: the upper box's top", false, 0, false, 50, 50, true, {5, 5, 30}},
      {"top, off centre", false, 0, false, 47, 48, true, {2, 3, 30}},
      {"top, beside the model", false, 0, false, 57, 50, false, {}},
      {"top of a y-up model: its y runs up the screen", true, 0, false, 47, 48, true, {2, 7, 30}},
      {"top in perspective", false, 0, true, 50, 50, true, {5, 5, 30}},
      // The top face lies 15 nearer than the plane that keeps its size: 2 pixels there are 1.85 units.
      {"top in perspective, off centre", false, 0, true, 48, 48, true, {3.15f, 3.15f, 30}},
      {"turned a quarter: the lower box's side", false, quarter, false, 50, 62, true, {5, 10, 3}},
      {"turned a quarter, between the boxes", false, quarter, false, 50, 50, false, {}},
      {"turned a quarter in perspective: the upper box's side", false, quarter, true, 50, 38, true, {5, 10, 26.7f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    View v{Tower(c.YUp), Projection{c.Perspective, 200}};
    CenterModel(v.Model);
    if (c.TurnX != 0) RotateAboutX(v.Model, static_cast<float>(c.TurnX));
    const std::optional<SurfacePoint> hit = PickSurface(v.Model, v.Shown, v.Origin, c.X, c.Y);
    ASSERT_EQ(hit.has_value(), c.Hits);
    if (!hit) continue;
    const Vec3f place = ModelPlace(v.Model, *hit);
    EXPECT_NEAR(place.x, c.Place.x, 1e-3);
    EXPECT_NEAR(place.y, c.Place.y, 1e-3);
    EXPECT_NEAR(place.z, c.Place.z, 1e-3);
  }
}

// With the section on, what lies above the cut is not drawn and not picked: the ray goes on to the
// nearest place below it.
TEST(MeshPick, PlacesAboveTheSectionsCutArePassedOver) {
  const struct {
    float Cut;
    bool Hits;
    float Z;
  } cases[] = {{INFINITY, true, 30}, {30, true, 30}, {25, true, 20}, {15, true, 10}, {-1, false, 0}};
  for (const bool perspective : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << "cut " << c.Cut << (perspective ? " in perspective" : ""));
      View v{Tower(false), Projection{perspective, 200}};
      CenterModel(v.Model);
      const std::optional<SurfacePoint> hit = PickSurface(v.Model, v.Shown, v.Origin, 50, 50, c.Cut);
      ASSERT_EQ(hit.has_value(), c.Hits);
      if (hit) {
        EXPECT_NEAR(ModelPlace(v.Model, *hit).z, c.Z, 1e-4);
      }
    }
}

// The place picked stays on the model as the view turns: its marks follow it.
TEST(MeshPick, APickedPlaceFollowsTheModel) {
  View v{Tower(false), Projection{}};
  CenterModel(v.Model);
  const std::optional<SurfacePoint> hit = PickSurface(v.Model, v.Shown, v.Origin, 47, 48);
  ASSERT_TRUE(hit);
  RotateAboutY(v.Model, 0.8f);
  ChangeSize(v.Model, 1);
  const Vec3f place = ModelPlace(v.Model, *hit);
  EXPECT_NEAR(place.x, 2, 1e-4);
  EXPECT_NEAR(place.z, 30, 1e-4);
  common::PixelImage frame(100, 100, 0xFF000000u);
  DrawMeasureMarks(frame, v.Model, v.Shown, v.Origin, &*hit, 1, 0xFFFFFF00u);
  const Vec3f seen = ViewPlace(v.Model, *hit);
  EXPECT_EQ(frame.At(static_cast<int32_t>(std::lround(50 + seen.x)), static_cast<int32_t>(std::lround(50 + seen.y))),
            0xFFFFFF00u);
}

}  // namespace
}  // namespace viewer
