// Exact visibility: with the depth test every surface is drawn where it is nearest, whatever order the
// depth sort left; without it the painter's order lets a big floor show through the foot of walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "common/ui_port.h"
#include "viewer/render/pipeline.h"
#include "viewer/render/raster.h"
#include "viewer/render/test_meshes.h"
#include "viewer/render/view_transform.h"
#include "viewer/scene/build_scene.h"
#include "viewer/scene/scene_file.h"

#ifndef RV_EXAMPLES_DIR
#error "RV_EXAMPLES_DIR must name the examples folder"
#endif

namespace viewer {
namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kNear = 0xFF00FF00u;
constexpr uint32_t kFar = 0xFFFF0000u;
constexpr uint32_t kEdge = 0xFFFFFF00u;

// A triangle whose corners project onto the pixels given, at these depths.
DepthCorners At(PixelPoint a, PixelPoint b, PixelPoint c, float qa, float qb, float qc) {
  const auto f = [](int32_t v) { return static_cast<float>(v); };
  return DepthCorners{f(a.X), f(a.Y), f(b.X), f(b.Y), f(c.X), f(c.Y), qa, qb, qc};
}

int Count(const common::PixelImage& frame, uint32_t pixel) {
  return static_cast<int>(std::count(frame.Pixels.begin(), frame.Pixels.end(), pixel));
}

// A near triangle drawn first and a far one over it, a far one first and a near one over it: the near
// one shows where they overlap either way, its outline too; at equal depths the later one is drawn.
TEST(DepthBuffer, TheNearerSurfaceShowsWhicheverComesFirst) {
  const PixelPoint a{2, 2}, b{28, 4}, c{6, 26};
  const PixelPoint d{4, 3}, e{29, 20}, f{20, 28};
  for (const bool nearFirst : {true, false}) {
    common::PixelImage frame(32, 32, kBlack);
    std::vector<float> depth(frame.Pixels.size());
    ClearDepth(depth.data(), depth.size());
    const auto near = [&] {
      DrawSurfaceTriangleNearer(frame, depth.data(), WholeFrame(frame), a, b, c, At(a, b, c, 10, 10, 10), kNear, kEdge);
    };
    const auto far = [&] {
      DrawSurfaceTriangleNearer(frame, depth.data(), WholeFrame(frame), d, e, f, At(d, e, f, -5, 0, -10), kFar, kFar);
    };
    if (nearFirst) {
      near();
      far();
    } else {
      far();
      near();
    }
    common::PixelImage alone(32, 32, kBlack);
    DrawSurfaceTriangle(alone, WholeFrame(alone), a, b, c, kNear, kEdge);
    for (std::size_t i = 0; i < alone.Pixels.size(); ++i) {
      if (alone.Pixels[i] == kBlack) continue;
      ASSERT_EQ(frame.Pixels[i], alone.Pixels[i]) << (nearFirst ? "near first " : "far first ") << i;
    }
    EXPECT_GT(Count(frame, kFar), 50);
  }
  // Equal depths: the one drawn last.
  common::PixelImage frame(32, 32, kBlack);
  std::vector<float> depth(frame.Pixels.size());
  ClearDepth(depth.data(), depth.size());
  DrawSurfaceTriangleNearer(frame, depth.data(), WholeFrame(frame), a, b, c, At(a, b, c, 1, 1, 1), kFar, kFar);
  DrawSurfaceTriangleNearer(frame, depth.data(), WholeFrame(frame), a, b, c, At(a, b, c, 1, 1, 1), kNear, kNear);
  EXPECT_EQ(Count(frame, kFar), 0);
}

// The example scenes at the three-quarter view, in block colours: no floor-coloured pixel inside the
// walls' area on the screen with the depth test, where the painter's order shows some. The walls are
// the blocks named so (the cottage's, without names, are its blocks of their colour); the floors are
// the blocks whose tops lie no higher than the walls' feet.
TEST(DepthBuffer, TheExamplesShowNoFloorThroughWalls) {
  struct Example {
    const char* name;
    int32_t wallColor;  // -1: the colour of the blocks named "Wall"
  } examples[] = {{"studio-flat", -1}, {"kitchen", -1}, {"office", -1}, {"cottage", 3166384}};
  int throughWithoutTest = 0;
  for (const Example& example : examples) {
    const char* name = example.name;
    BlockList blocks;
    ASSERT_TRUE(LoadSceneFile(std::string(RV_EXAMPLES_DIR) + "/scenes/" + name + ".3db", blocks)) << name;
    int32_t wallColor = example.wallColor;
    for (const SceneBlock& block : blocks.Blocks)
      if (block.Description == "Wall") wallColor = block.Color;
    int32_t wallFoot = INT32_MAX;
    for (const SceneBlock& block : blocks.Blocks)
      if (block.Color == wallColor) wallFoot = std::min(wallFoot, block.Z);
    std::vector<uint32_t> floors;
    for (const SceneBlock& block : blocks.Blocks)
      if (block.Z + block.SizeZ <= wallFoot) floors.push_back(common::PixelFromColorRef(block.Color));
    ASSERT_NE(wallFoot, INT32_MAX) << name << " has no wall";
    ASSERT_FALSE(floors.empty()) << name;
    Mesh mesh;
    common::UiPort quiet;
    ASSERT_TRUE(BuildScene(blocks, false, mesh, quiet).Built) << name;
    ViewState view;
    SetDrawingArea(view, 480, 360);
    ShowPresetView(mesh, view, PresetView::ThreeQuarter);
    ViewerSettings settings;
    settings.TColorScheme = 1;
    settings.ShowLines = 0;
    settings.BColor = 0x00FF00FF;

    // The walls alone, drawn with the same positions: where they are on the screen, less a border
    // of two pixels where an edge may round either way.
    Mesh walls = mesh;
    walls.Triangles.resize(1);
    for (std::size_t i = 1; i < mesh.Triangles.size(); ++i)
      if (mesh.Triangles[i].BlockColor == wallColor) walls.Triangles.push_back(mesh.Triangles[i]);
    ViewState wallView;
    SetDrawingArea(wallView, 480, 360);
    Pipeline(walls, settings, wallView);
    const uint32_t background = common::PixelFromColorRef(settings.BColor);
    const auto insideWalls = [&](int32_t x, int32_t y) {
      for (int32_t dy = -2; dy <= 2; ++dy)
        for (int32_t dx = -2; dx <= 2; ++dx) {
          const int32_t u = x + dx, v = y + dy;
          if (u < 0 || v < 0 || u >= 480 || v >= 360 || wallView.Frame.At(u, v) == background) return false;
        }
      return true;
    };
    const auto isFloor = [&](uint32_t pixel) { return std::find(floors.begin(), floors.end(), pixel) != floors.end(); };
    for (const int32_t depthBuffer : {0, 1}) {
      settings.DepthBuffer = depthBuffer;
      Mesh drawn = mesh;
      Pipeline(drawn, settings, view);
      int through = 0;
      for (int32_t y = 0; y < 360; ++y)
        for (int32_t x = 0; x < 480; ++x) through += isFloor(view.Frame.At(x, y)) && insideWalls(x, y);
      if (depthBuffer) {
        EXPECT_EQ(through, 0) << name;
      } else {
        throughWithoutTest += through;
      }
    }
  }
  EXPECT_GT(throughWithoutTest, 0) << "the painter's order showed no floor through a wall: the test sees nothing";
}

}  // namespace
}  // namespace viewer
