// A scene's mesh holds every corner that is equal in all fields once, numbered where it occurs last
// among the cells' corners; the plain mesh lists eight points for every cell. Both draw the same
// frames, pixel for pixel, in every look, and give the same statistics text.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "common/ui_port.h"
#include "viewer/render/pipeline.h"
#include "viewer/render/view_input.h"
#include "viewer/render/view_transform.h"
#include "viewer/scene/build_scene.h"
#include "viewer/scene/mesh_colors.h"
#include "viewer/scene/unshared_scene_test.h"

namespace viewer {
namespace {

using testing::Block;
using testing::Scene;

// Blocks at free coordinates in a few colours, overlapping and touching now and then.
BlockList FreeScene() {
  // The fixed seed gives the same draws on each run of a build, so a frame that differs can be
  // made again.
  std::mt19937 random(48);
  // Both ends are included: between(3, 25) adds a remainder of 0 to 22 to 3. hi must not be below
  // lo, as hi = lo - 1 would divide by zero.
  auto between = [&](int lo, int hi) { return static_cast<int32_t>(lo + random() % (hi - lo + 1)); };
  BlockList list;
  for (int n = 0; n < 24; ++n) {
    // The last argument is 0, 2097151 or 4194302. Sizes start above zero, so every block has a
    // volume.
    list.Blocks.push_back(Block(between(0, 90), between(0, 90), between(0, 6), between(3, 25), between(3, 25),
                                between(1, 12), between(0, 2) * 2097151));
  }
  return list;
}

// Rows of the table below fill this by position, and nearly all fields are int32_t, so a field put
// in the middle would shift the later values without an error. Add new ones at the end, with a
// default.
struct Look {
  const char* name;
  int32_t displayType, depthSort, gradient, backFace, scheme, showLines, pointSize;
  // A row may stop early: "shaded" ends at shading = 1 and leaves the depth buffer, perspective
  // and section off.
  int32_t shading = 0, depthBuffer = 0, perspective = 0;
  bool section = false;
};

TEST(ScenePoints, SharedPointsDrawThePlainMeshsFrames) {
  struct Case {
    const char* name;
    BlockList blocks;
    // Goes to both mesh builders, which must leave out the same blocks for their frames to be
    // comparable.
    bool skip;
  } cases[] = {
      {"adjacent, one colour", Scene({Block(0, 0, 0, 10, 10, 10, 255), Block(10, 0, 0, 10, 10, 10, 255)}), false},
      {"touching, two colours", Scene({Block(0, 0, 0, 10, 10, 10, 255), Block(10, 0, 5, 10, 10, 10, 65280)}), false},
      {"overlapping",
       Scene({Block(0, 0, 0, 20, 20, 20, 255), Block(10, 10, 10, 20, 20, 20, 65280), Block(5, 5, 5, 10, 10, 10, 255)}),
       false},
      {"floor skipped",
       Scene({Block(0, 0, 0, 60, 60, 2, 8421504), Block(5, 5, 2, 20, 10, 15, 255), Block(25, 5, 2, 10, 30, 8, 255)}),
       true},
      {"free coordinates", FreeScene(), false},
  };
  // With the depth sort off, what covers what rests on the mesh's own order, so the unsorted rows
  // put the numbering of shared corners to the test.
  const Look looks[] = {
      {"points", 1, 1, 0, 1, 2, 1, 2},
      {"points, gradient", 1, 1, 1, 1, 2, 1, 5},
      {"points unsorted", 1, 0, 0, 1, 2, 1, 2},
      {"points unsorted, gradient", 1, 0, 1, 1, 2, 1, 10},
      {"lines", 2, 1, 0, 1, 2, 1, 2},
      {"lines unsorted", 2, 0, 0, 1, 2, 1, 2},
      {"surfaces", 3, 1, 0, 1, 2, 1, 2},
      {"surfaces unculled", 3, 1, 0, 0, 2, 1, 2},
      {"surfaces unsorted", 3, 0, 0, 1, 2, 1, 2},
      {"gradient surfaces", 3, 1, 0, 1, 0, 0, 2},
      {"block surfaces", 3, 1, 0, 0, 1, 0, 2},
      {"shaded", 3, 1, 0, 1, 1, 0, 2, 1},
      {"depth buffer", 3, 1, 0, 0, 1, 1, 2, 0, 1},
      {"perspective", 3, 1, 0, 1, 0, 1, 2, 1, 0, 1},
      {"section", 3, 1, 0, 1, 1, 1, 2, 0, 0, 0, true},
      {"section, depth buffer, perspective", 3, 1, 0, 1, 2, 1, 2, 1, 1, 1, true},
  };
  for (const Case& c : cases) {
    common::UiPort quiet;
    Mesh shared;
    ASSERT_TRUE(BuildScene(c.blocks, c.skip, shared, quiet).Built) << c.name;
    const Mesh plain = testing::UnsharedSceneMesh(c.blocks, c.skip);
    // Without fewer points nothing would have been shared, and the comparisons below would prove
    // nothing.
    ASSERT_LT(PointCount(shared), PointCount(plain)) << c.name;
    EXPECT_EQ(SceneStatisticsText(shared, c.blocks), SceneStatisticsText(plain, c.blocks)) << c.name;
    for (const Look& look : looks) {
      // The two meshes are compared at the same worker count; frames of 1 and 4 workers are not
      // compared with each other.
      for (const int32_t workers : {1, 4}) {
        const std::string name = std::string(c.name) + ", " + look.name + ", " + std::to_string(workers) + " workers";
        ViewerSettings settings;
        settings.DisplayType = look.displayType;
        settings.DepthSort = look.depthSort;
        settings.Gradient = look.gradient;
        settings.BackFace = look.backFace;
        settings.TColorScheme = look.scheme;
        settings.ShowLines = look.showLines;
        settings.PointSize = look.pointSize;
        settings.Shading = look.shading;
        settings.DepthBuffer = look.depthBuffer;
        settings.Perspective = look.perspective;
        // Fresh copies for each run, since the view and the drag below work on the mesh itself and
        // must not carry over into the next look.
        Mesh meshes[2] = {shared, plain};
        ViewState views[2];
        for (int m = 0; m < 2; ++m) {
          SetDrawingArea(views[m], 160, 120);
          views[m].Scratch.Workers = workers;
          ShowPresetView(meshes[m], views[m], PresetView::ThreeQuarter);
          // Half way up the model as built: heights 0 to 10 give a cut at 5, which the side faces
          // cross, so triangles are really clipped. Each mesh uses its own bounds, so a difference
          // in them would show as well.
          if (look.section) views[m].Section = SectionCut{true, (meshes[m].Bounds.MinZ + meshes[m].Bounds.MaxZ) / 2};
          Pipeline(meshes[m], settings, views[m]);
        }
        ASSERT_EQ(views[0].Frame.Pixels, views[1].Frame.Pixels) << name << ", first frame";
        // A turn: the next frame starts from the order the sorted one left.
        for (int m = 0; m < 2; ++m) {
          // Each mesh has its own drag state but the same path, 7 pixels in x and -4 in y, so both
          // turn alike.
          DragState drag;
          DragBegin(drag, 50, 50);
          DragMove(meshes[m], drag, settings, 57, 46);
          Pipeline(meshes[m], settings, views[m]);
        }
        ASSERT_EQ(views[0].Frame.Pixels, views[1].Frame.Pixels) << name << ", after a turn";
        // Something of the model is drawn.
        const uint32_t background = views[0].Frame.Pixels[0];
        // Two empty frames would also be equal, so at least one pixel must differ from the top
        // left one. Checking the first view is enough, as the second has just been found equal.
        EXPECT_NE(std::count(views[0].Frame.Pixels.begin(), views[0].Frame.Pixels.end(), background),
                  static_cast<std::ptrdiff_t>(views[0].Frame.Pixels.size()))
            << name;
      }
    }
  }
}

}  // namespace
}  // namespace viewer
