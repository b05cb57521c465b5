/*
 * Checks what a frame and its mesh hold after Pipeline or DrawBlocks: which colours reach the
 * pixels, which Facing values are set, and in what order triangles and points are left. The cube
 * tests start from StraightOnCube, change a few settings, draw, and compare the set of colours in
 * the frame with an expected set. The sorting tests tag triangles through BuildDepth and points
 * through BlockColor, because the sort moves whole records and a tag tells them apart afterwards.
 * Loops over the mesh arrays start at 1, since slot 0 is a placeholder. SetDrawingArea comes
 * before drawing, and before FitModel where the model is fitted.
 */
#include "viewer/render/pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "viewer/render/test_meshes.h"
#include "viewer/render/view_transform.h"

namespace viewer {
namespace {

using common::PixelFromColorRef;
using testing::AddCell;
using testing::CubeMesh;

// Face colours of the test cube (GradientColor per face: z0, y0, z1, y1, x1, x0).
constexpr std::array<int32_t, 6> kFaceColors = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00};
// Differs from all six face colours, so an uncovered pixel cannot be taken for a face.
constexpr int32_t kBackground = 0x202020;

// What one Pipeline call takes, kept together so that a test can alter a setting and draw. Tables
// of cases build a new one for each case, because Pipeline reorders the mesh and writes into the
// view.
struct Scene {
  Mesh mesh;
  ViewerSettings settings;
  ViewState view;
};

// A cube seen straight on (no rotation), fitted into a 40 x 40 area, faces in their own colours.
Scene StraightOnCube() {
  Scene s;
  AddCell(s.mesh, {0, 0, 0}, {10, 10, 10}, 0x123456, kFaceColors);
  // The area is set first because FitModel takes the size to fit from the view, and the cell is
  // added before both so that there is something to fit.
  SetDrawingArea(s.view, 40, 40);
  FitModel(s.mesh, s.view);
  // Scheme 0 fills with GradientColor, the per-face colours passed to AddCell. With ShowLines 0
  // the edges take the fill colour, so a visible face adds exactly one colour to the frame.
  s.settings.TColorScheme = 0;
  s.settings.ShowLines = 0;
  s.settings.BColor = kBackground;
  return s;
}

// Says which colours occur, not where or how often. A face that should be hidden is caught even if
// it leaves a single pixel.
std::set<uint32_t> ColorsIn(const common::PixelImage& frame) {
  return std::set<uint32_t>(frame.Pixels.begin(), frame.Pixels.end());
}

// Converts to the frame's pixel format, so that expectations can be written in the same colour
// values as the settings and still compare equal to ColorsIn.
std::set<uint32_t> Pixels(std::initializer_list<int32_t> colorRefs) {
  std::set<uint32_t> result;
  for (int32_t c : colorRefs) result.insert(PixelFromColorRef(c));
  return result;
}

TEST(Pipeline, CubeStraightOnDrawsOnlyItsTwoFrontTriangles) {
  Scene s = StraightOnCube();
  s.settings.DepthSort = 0;  // build order: the x0 side would otherwise be drawn last, edge-on
  Pipeline(s.mesh, s.settings, s.view);
  int facing = 0;
  for (std::size_t i = 1; i < s.mesh.Triangles.size(); ++i) {
    // Seen straight on, the four side faces are edge-on and their normals have no z part, so they
    // are not above 0. The far face is turned away. That leaves the two triangles of the z1 face.
    if (s.mesh.Triangles[i].Facing > 0) {
      ++facing;
      EXPECT_EQ(s.mesh.Triangles[i].GradientColor, kFaceColors[2]) << "triangle " << i << " faces the viewer";
    }
  }
  EXPECT_EQ(facing, 2);
  EXPECT_EQ(ColorsIn(s.view.Frame), Pixels({kBackground, kFaceColors[2]}));
}

TEST(Pipeline, WithoutCullingTheDepthSortPaintsTheNearFaceLast) {
  Scene s = StraightOnCube();
  s.settings.BackFace = 0;
  s.settings.DepthSort = 1;
  Pipeline(s.mesh, s.settings, s.view);
  // In the cube's own units the z0 triangles have mean depth 0, the side triangles 10/3 or 20/3,
  // and the z1 triangles 10. Scaling keeps that order, so the z1 face is painted over everything
  // else.
  for (std::size_t i = 2; i < s.mesh.Triangles.size(); ++i) {
    EXPECT_LE(SortDepthOf(s.mesh, s.mesh.Triangles[i - 1]), SortDepthOf(s.mesh, s.mesh.Triangles[i])) << i;
  }
  EXPECT_EQ(s.mesh.Triangles[1].GradientColor, kFaceColors[0]);  // the far face first
  // Twelve triangles fill slots 1 to 12, and the highest slot is painted last.
  EXPECT_EQ(s.mesh.Triangles[12].GradientColor, kFaceColors[2]);
  EXPECT_EQ(ColorsIn(s.view.Frame), Pixels({kBackground, kFaceColors[2]}));
}

// POV multiplies the z part of the normal before the test for Facing above 0. A factor of 0 makes
// every value 0, so nothing passes; a negative one swaps the signs, so the z0 face passes instead
// of z1.
TEST(Pipeline, PovScalesTheFacingValue) {
  struct Case {
    const char* name;
    float pov;
    std::set<uint32_t> colors;
  };
  const Case cases[] = {
      {"POV 1000: the front face", 1000.0f, Pixels({kBackground, kFaceColors[2]})},
      {"POV 0 hides every surface", 0.0f, Pixels({kBackground})},
      {"negative POV shows the face turned away", -1.0f, Pixels({kBackground, kFaceColors[0]})},
  };
  for (const Case& c : cases) {
    Scene s = StraightOnCube();
    s.settings.POV = c.pov;
    Pipeline(s.mesh, s.settings, s.view);
    EXPECT_EQ(ColorsIn(s.view.Frame), c.colors) << c.name;
  }
}

TEST(Pipeline, FacingValueRoundsHalvesToEven) {
  struct Case {
    float nz;  // the triangle (0,0) (1,0) (0,nz) has N z = nz
    float pov;
    float facing;
  };
  const Case cases[] = {
      {0.5f, 1, 0},       {1.5f, 1, 2},         {2.5f, 1, 2},       {-0.5f, 1, 0}, {0.0004f, 1000, 0},
      {0.0006f, 1000, 1}, {-0.0006f, 1000, -1}, {2.0f, 1000, 2000}, {1.0f, 0, 0},  {3.0f, -1, -3},
  };
  for (const Case& c : cases) {
    // The z part of the normal is 1 * nz - 0 * 0 = nz, then comes the factor and the rounding:
    // 0.0006 x 1000 = 0.6 gives 1, while 2.5 x 1 gives 2, the even neighbour. The corners' depths
    // 5, 1 and 2 differ to show that they do not matter.
    EXPECT_EQ(FacingValue({0, 0, 5}, {1, 0, 1}, {0, c.nz, 2}, c.pov), c.facing) << c.nz << " x " << c.pov;
  }
}

TEST(Pipeline, DegenerateAndBrokenTrianglesAreNeverDrawnWithCulling) {
  Scene s = StraightOnCube();
  s.mesh.Triangles[5].B = s.mesh.Triangles[5].A;  // two equal corners
  s.mesh.Triangles[6].C = 9999;                   // no such point
  s.mesh.Triangles[4].A = 0;                      // slot 0 is no point either
  Pipeline(s.mesh, s.settings, s.view);
  for (std::size_t i = 1; i < s.mesh.Triangles.size(); ++i) {
    const MeshTriangle& t = s.mesh.Triangles[i];
    // The depth sort has moved the triangles, so the broken ones are found by their corners and
    // not by slots 4 to 6.
    if (t.B == t.A || t.C == 9999 || t.A == 0) {
      EXPECT_EQ(t.Facing, 0) << i;
    }
  }
  // Both triangles of the z1 face are among the three that were broken, so nothing that faces the
  // viewer is left to draw.
  EXPECT_EQ(ColorsIn(s.view.Frame), Pixels({kBackground}));
  s.settings.BackFace = 0;
  s.settings.DisplayType = 2;
  Pipeline(s.mesh, s.settings, s.view);  // lines mode skips them quietly too
}

TEST(Pipeline, OutOfRangeSettingsDrawOnlyWhatTheyShould) {
  struct Case {
    const char* name;
    int32_t displayType, backFace, scheme, showLines;
    std::set<uint32_t> colors;
  };
  // Taken from default settings, which is also where the line colour of every scene below comes
  // from.
  const int32_t line = ViewerSettings{}.LineColor;
  const Case cases[] = {
      {"display type 0", 0, 1, 0, 0, Pixels({kBackground})},
      {"display type 4", 4, 1, 0, 0, Pixels({kBackground})},
      {"back face 2 hides all surfaces", 3, 2, 0, 0, Pixels({kBackground})},
      {"back face -1 hides all surfaces", 3, -1, 0, 1, Pixels({kBackground})},
      {"back face 2 leaves lines mode alone", 2, 2, 0, 0, Pixels({kBackground, line})},
      {"unknown scheme fills black", 3, 1, 7, 0, Pixels({kBackground, 0})},
      {"unknown scheme with lines", 3, 1, -1, 1, Pixels({kBackground, 0, line})},
      {"block colours", 3, 1, 1, 0, Pixels({kBackground, 0x123456})},
      {"default colour", 3, 1, 2, 0, Pixels({kBackground, 128})},
  };
  for (const Case& c : cases) {
    Scene s = StraightOnCube();
    s.settings.DisplayType = c.displayType;
    s.settings.BackFace = c.backFace;
    s.settings.TColorScheme = c.scheme;
    s.settings.ShowLines = c.showLines;
    Pipeline(s.mesh, s.settings, s.view);
    EXPECT_EQ(ColorsIn(s.view.Frame), c.colors) << c.name;
  }
}

// Depths 3, -1, 2, -1, 0 belong to tags 0 to 4. Ascending order gives tags 1 and 3 (both -1), then
// 4, 2 and 0, and the tie stays in array order because the sort is stable.
TEST(Pipeline, PointsModeSortsACopyAndLeavesPointsAlone) {
  Mesh mesh;
  const float depths[] = {3, -1, 2, -1, 0};
  for (int i = 0; i < 5; ++i) {
    MeshPoint p;
    p.Pos = p.Orig = {static_cast<float>(i), 0, depths[i]};
    p.BlockColor = i;  // tells the points apart
    mesh.Points.push_back(p);
  }
  ViewerSettings settings;
  settings.DisplayType = 1;
  ViewState view;
  SetDrawingArea(view, 20, 20);
  Pipeline(mesh, settings, view);
  ASSERT_EQ(mesh.SortedPoints.size(), mesh.Points.size());
  std::vector<int32_t> order;
  for (std::size_t i = 1; i < mesh.SortedPoints.size(); ++i) order.push_back(mesh.SortedPoints[i].BlockColor);
  EXPECT_EQ(order, (std::vector<int32_t>{1, 3, 4, 2, 0}));  // equal depths keep their order
  for (std::size_t i = 1; i < mesh.SortedPoints.size(); ++i) {
    // The model was neither fitted nor turned, so projecting leaves x as it was. Screen is filled
    // in on the sorted copy, the array that points mode draws.
    EXPECT_EQ(mesh.SortedPoints[i].Screen, (Vec2f{mesh.SortedPoints[i].Pos.x, 0})) << i;
    EXPECT_EQ(mesh.Points[i].BlockColor, static_cast<int32_t>(i - 1));
  }

  // SortedPoints is copied from Points again in each frame, so with the sort off it returns to the
  // order of Points and does not keep the last sorted one.
  settings.DepthSort = 0;
  Pipeline(mesh, settings, view);
  for (std::size_t i = 1; i < mesh.SortedPoints.size(); ++i)
    EXPECT_EQ(mesh.SortedPoints[i].BlockColor, static_cast<int32_t>(i - 1));
}

TEST(Pipeline, TriangleSortIsStableAndPersists) {
  // Two cells side by side at the same depth: equal-depth triangles keep their array order.
  Mesh mesh;
  AddCell(mesh, {0, 0, 0}, {1, 1, 1}, 1);
  AddCell(mesh, {1, 0, 0}, {2, 1, 1}, 2);
  // BuildDepth serves as a serial number, 1 for the first triangle. The sort goes by the corners'
  // positions, so it can check the order without affecting it.
  for (std::size_t i = 1; i < mesh.Triangles.size(); ++i) mesh.Triangles[i].BuildDepth = static_cast<float>(i);
  ViewerSettings settings;
  settings.BackFace = 0;
  ViewState view;
  SetDrawingArea(view, 10, 10);
  Pipeline(mesh, settings, view);
  for (std::size_t i = 2; i < mesh.Triangles.size(); ++i) {
    const MeshTriangle& a = mesh.Triangles[i - 1];
    const MeshTriangle& b = mesh.Triangles[i];
    ASSERT_LE(SortDepthOf(mesh, a), SortDepthOf(mesh, b));
    // Only ties say anything about stability: there the serial numbers must still rise.
    if (SortDepthOf(mesh, a) == SortDepthOf(mesh, b)) {
      EXPECT_LT(a.BuildDepth, b.BuildDepth) << i;
    }
  }
  // With the sort off the next frame keeps the order the last sort left.
  const MeshTriangles sorted = mesh.Triangles;
  // Turning the model changes the depths, so a sort in the second frame would be likely to show as
  // a different order.
  RotateAboutY(mesh, 1.0f);
  settings.DepthSort = 0;
  Pipeline(mesh, settings, view);
  for (std::size_t i = 1; i < sorted.size(); ++i) EXPECT_EQ(mesh.Triangles[i].BuildDepth, sorted[i].BuildDepth);
}

// The cycle object carries the position from call to call, so the same one is passed throughout.
// The seventh colour equals BackColor, and the eighth call gives 128 again, as the first did.
TEST(Pipeline, ColorCycleRunsThroughSevenBackgroundsAndWraps) {
  ViewerSettings settings;
  settings.BackColor = 15128749;
  ColorCycle cycle;
  const int32_t expected[] = {128, 25600, 9109504, 6908265, 0, 16777215, 15128749, 128, 25600};
  for (int32_t color : expected) {
    CycleColors(settings, cycle);
    EXPECT_EQ(settings.BColor, color);
  }
}

TEST(Pipeline, RestoreDefaultColorsKeepsTheBackground) {
  Scene s = StraightOnCube();
  s.settings.BColor = 15128749;
  s.settings.PointColor = 1;
  s.settings.LineColor = 2;
  s.settings.TriangleColor = 3;
  s.settings.TColorScheme = 2;
  RestoreDefaultColors(s.settings, s.mesh, s.view);
  EXPECT_EQ(s.settings.PointColor, 255);
  EXPECT_EQ(s.settings.LineColor, 65535);
  EXPECT_EQ(s.settings.TriangleColor, 128);
  EXPECT_EQ(s.settings.BColor, 15128749);
  // Pipeline has not run on this scene, so finding the background here shows that
  // RestoreDefaultColors draws the frame itself. The corner pixel lies outside the cube.
  EXPECT_EQ(s.view.Frame.At(0, 0), PixelFromColorRef(15128749));
}

// An empty mesh still has its placeholder in slot 0, so loops from 1 find nothing and a sort that
// begins after slot 0 has an empty range.
TEST(Pipeline, EmptyMeshDrawsTheBackgroundInEveryMode) {
  for (int32_t mode : {1, 2, 3}) {
    Mesh mesh;
    ViewerSettings settings;
    settings.DisplayType = mode;
    settings.BColor = kBackground;
    ViewState view;
    SetDrawingArea(view, 8, 6);
    Pipeline(mesh, settings, view);
    EXPECT_EQ(ColorsIn(view.Frame), Pixels({kBackground})) << mode;
  }
}

TEST(Pipeline, ZoomedFarInAndOutStaysSafe) {
  Scene s = StraightOnCube();
  s.settings.BackFace = 0;
  for (int i = 0; i < 400; ++i) ChangeSize(s.mesh, 1);  // far past the float range: infinities
  Pipeline(s.mesh, s.settings, s.view);
  // Infinite positions cannot be scaled back, so a fresh cube replaces the old one. BackFace 0
  // stays in force, which means the near face has to win by paint order.
  s.mesh = CubeMesh(10);
  FitModel(s.mesh, s.view);
  for (int i = 0; i < 60; ++i) ChangeSize(s.mesh, 1);  // ~ 5e5 pixels: corners far outside the frame
  Pipeline(s.mesh, s.settings, s.view);
  EXPECT_EQ(ColorsIn(s.view.Frame), Pixels({3}));  // the near face (z1, colour 3) covers the frame
}

Mesh Jumble(int cells) { return testing::Jumble(cells, kFaceColors); }

// The BuildDepth tags in array order, without the placeholder; comparing two such lists compares
// two triangle orders.
std::vector<float> Ids(const Mesh& mesh) {
  std::vector<float> ids;
  for (std::size_t i = 1; i < mesh.Triangles.size(); ++i) ids.push_back(mesh.Triangles[i].BuildDepth);
  return ids;
}

TEST(Pipeline, SortIsTheStableAscendingOrderOfDepth) {
  // A point nobody uses stretches the depth range: infinitely (zoomed past the float range), a
  // little (the triangles crowd into a few coarse buckets), or very far (most triangles share a
  // level, so the exact order is restored over long runs). The sort must be exact in every case.
  struct Case {
    const char* name;
    float strayZ;  // 0: no stray point
  };
  const Case cases[] = {
      {"plain", 0}, {"infinite", std::numeric_limits<float>::infinity()}, {"coarse", 5e3f}, {"crowded", 1e9f}};
  for (const Case& c : cases) {
    for (const int32_t workers : {1, 4}) {
      Mesh mesh = Jumble(400);
      ViewState view;
      SetDrawingArea(view, 64, 48);
      FitModel(mesh, view);
      RotateAboutX(mesh, 0.25f);
      if (c.strayZ != 0) {
        MeshPoint stray;
        // Added after fitting and turning, so it neither shrinks the model nor has its own depth
        // altered. No triangle refers to it.
        stray.Pos = {0, 0, c.strayZ};
        mesh.Points.push_back(stray);
      }
      // Expected: the depths in the current order, stably sorted.
      std::vector<std::pair<float, float>> expected;  // depth, id
      for (std::size_t i = 1; i < mesh.Triangles.size(); ++i) {
        const MeshTriangle& t = mesh.Triangles[i];
        // The terms are added in A, B, C order because the result is compared with SortDepthOf for
        // equality, and float sums can change with the order of addition.
        const float depth = (mesh.Points[t.A].Pos.z + mesh.Points[t.B].Pos.z + mesh.Points[t.C].Pos.z) / 3.0f;
        expected.emplace_back(depth, t.BuildDepth);
      }
      std::stable_sort(expected.begin(), expected.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      ViewerSettings settings;
      view.Scratch.Workers = workers;
      Pipeline(mesh, settings, view);
      ASSERT_EQ(mesh.Triangles.size(), expected.size() + 1);
      for (std::size_t k = 0; k < expected.size(); ++k) {
        ASSERT_EQ(mesh.Triangles[k + 1].BuildDepth, expected[k].second)
            << "position " << k << ", " << c.name << ", " << workers << " workers";
        ASSERT_EQ(SortDepthOf(mesh, mesh.Triangles[k + 1]), expected[k].first);
      }
    }
  }
}

TEST(Pipeline, AnyNumberOfWorkersDrawsTheSameFrame) {
  struct Case {
    const char* name;
    int32_t displayType, backFace, depthSort;
  };
  const Case cases[] = {
      {"surfaces", 3, 1, 1}, {"surfaces unculled", 3, 0, 1}, {"lines", 2, 1, 1}, {"unsorted", 3, 1, 0}};
  // Bands of rows are cut by where the corners lie: rows that do not split evenly, fewer rows than
  // workers (empty bands), and a model zoomed in past the frame (corners outside, triangles across
  // many bands).
  struct Area {
    const char* name;
    int32_t width, height, zoomSteps;
  };
  const Area areas[] = {{"61 x 47", 61, 47, 0}, {"9 x 4", 9, 4, 0}, {"zoomed in", 61, 47, 6}};
  for (const Area& area : areas) {
    for (const Case& c : cases) {
      std::vector<uint32_t> reference;
      std::vector<float> referenceOrder;
      // One worker has to come first: its run fills the reference that the other counts are
      // compared with.
      for (const int32_t workers : {1, 2, 3, 8}) {
        Mesh mesh = Jumble(300);
        ViewState view;
        SetDrawingArea(view, area.width, area.height);
        FitModel(mesh, view);
        for (int32_t step = 0; step < area.zoomSteps; ++step) ChangeSize(mesh, 1);
        RotateAboutX(mesh, 0.4f);
        RotateAboutY(mesh, -0.7f);
        ViewerSettings settings;
        settings.DisplayType = c.displayType;
        settings.BackFace = c.backFace;
        settings.DepthSort = c.depthSort;
        settings.TColorScheme = 0;
        view.Scratch.Workers = workers;
        Pipeline(mesh, settings, view);
        RotateAboutY(mesh, 0.05f);  // a second frame from the order the first one left
        Pipeline(mesh, settings, view);
        if (workers == 1) {
          reference = view.Frame.Pixels;
          referenceOrder = Ids(mesh);
          continue;
        }
        EXPECT_EQ(view.Frame.Pixels, reference) << area.name << ", " << c.name << ", " << workers << " workers";
        EXPECT_EQ(Ids(mesh), referenceOrder) << area.name << ", " << c.name << ", " << workers << " workers";
        // Screen, Facing and the order are still those of the last Pipeline call, so a plain
        // redraw must give the same pixels.
        DrawBlocks(mesh, settings, view);
        EXPECT_EQ(view.Frame.Pixels, reference)
            << area.name << ", " << c.name << ", DrawBlocks, " << workers << " workers";
      }
    }
  }
}

TEST(Pipeline, DrawBlocksRedrawsWithoutMovingAnything) {
  Scene s = StraightOnCube();
  for (std::size_t i = 1; i < s.mesh.Triangles.size(); ++i) s.mesh.Triangles[i].BuildDepth = static_cast<float>(i);
  RotateAboutY(s.mesh, 0.5f);
  s.settings.BackFace = 0;
  Pipeline(s.mesh, s.settings, s.view);
  const std::vector<uint32_t> frame = s.view.Frame.Pixels;
  const std::vector<float> order = Ids(s.mesh);
  RotateAboutY(s.mesh, 1.0f);  // Pos changes, Screen does not: DrawBlocks draws the old view
  DrawBlocks(s.mesh, s.settings, s.view);
  EXPECT_EQ(s.view.Frame.Pixels, frame);
  // The second turn changed the depths, yet the order must stay: DrawBlocks takes the triangles as
  // they lie and does not sort.
  EXPECT_EQ(Ids(s.mesh), order);
}

}  // namespace
}  // namespace viewer
