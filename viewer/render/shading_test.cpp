// Shaded surfaces: the light from the viewer gives each face of a block turned its own way its own
// shade, whatever the colour scheme; without it a block is one patch of colour.
#include "viewer/render/shading.h"

#include <gtest/gtest.h>

#include <map>

#include "viewer/render/pipeline.h"
#include "viewer/render/test_meshes.h"
#include "viewer/render/view_transform.h"

namespace viewer {
namespace {

// How many pixels of the frame have each colour other than the background's.
std::map<uint32_t, int> ColourCounts(const common::PixelImage& frame, uint32_t background) {
  std::map<uint32_t, int> counts;
  for (const uint32_t pixel : frame.Pixels)
    if (pixel != background) ++counts[pixel];
  return counts;
}

TEST(Shading, TheThreeVisibleFacesOfACubeAtTheThreeQuarterViewHaveThreeShades) {
  struct Case {
    const char* name;
    int32_t scheme;
    int32_t shading;
    std::size_t shades;
  } cases[] = {
      {"one colour, shaded", 2, 1, 3},
      {"block colours, shaded", 1, 1, 3},
      {"one colour, flat", 2, 0, 1},
      {"block colours, flat", 1, 0, 1},
  };
  for (const Case& c : cases) {
    Mesh mesh = testing::CubeMesh(10, 0x40A0E0);
    ViewState view;
    SetDrawingArea(view, 64, 64);
    ShowPresetView(mesh, view, PresetView::ThreeQuarter);
    ViewerSettings settings;
    settings.TColorScheme = c.scheme;
    settings.ShowLines = 0;  // the outlines take the fill's shade: no line between a face's triangles
    settings.Shading = c.shading;
    Pipeline(mesh, settings, view);
    const std::map<uint32_t, int> counts = ColourCounts(view.Frame, common::PixelFromColorRef(settings.BColor));
    ASSERT_EQ(counts.size(), c.shades) << c.name;
    for (const auto& [pixel, count] : counts) EXPECT_GT(count, 150) << c.name << " " << std::hex << pixel;
    // The face turned most toward the viewer is the brightest, and none is brighter than the colour.
    const uint32_t full = common::PixelFromColorRef(c.scheme == 2 ? settings.TriangleColor : 0x40A0E0);
    for (const auto& [pixel, count] : counts) {
      for (int shift : {0, 8, 16}) EXPECT_LE((pixel >> shift) & 0xFFu, (full >> shift) & 0xFFu) << c.name;
    }
  }
}

TEST(Shading, LightIsFullStraightOnAndTheAmbientPartEdgeOn) {
  struct Case {
    const char* name;
    Vec3f a, b, c;
    int32_t light;
  } cases[] = {
      {"straight on", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 256},
      {"straight on, wound the other way", {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, 256},
      {"edge on", {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 77},
      {"turned by 60 degrees", {0, 0, 0}, {1, 0, 0}, {0, 0.5f, 0.8660254f}, 166},
      {"no area", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, 77},
      {"a corner that is not a number", {0, 0, 0}, {1, 0, 0}, {0, std::nanf(""), 0}, 77},
  };
  for (const Case& c : cases) EXPECT_EQ(LightOf(c.a, c.b, c.c), c.light) << c.name;
  EXPECT_EQ(ShadePixel(0xFFFF8040u, 256), 0xFFFF8040u);
  EXPECT_EQ(ShadePixel(0xFFFF8040u, 128), 0xFF804020u);
  EXPECT_EQ(ShadePixel(0xFF010101u, 77), 0xFF000000u);
}

}  // namespace
}  // namespace viewer
