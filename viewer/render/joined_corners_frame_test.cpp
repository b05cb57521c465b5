// A mesh whose corners at the same place are one point (as the STL readers and the imports make
// it) draws the same frames, pixel for pixel, as the same model with a point for every corner, in
// every look and on any number of workers: in points mode a repeated corner is the same circle
// drawn again, and the points are numbered so that its last drawing stays where it was.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "viewer/render/pipeline.h"
#include "viewer/render/view_transform.h"
#include "viewer/scene/corner_join.h"
#include "viewer/scene/corner_join_test.h"
#include "viewer/scene/mesh_colors.h"
#include "viewer/scene/sphere.h"
#include "viewer/stl/stl_reader.h"

namespace viewer {
namespace {

// A binary STL file of the facets.
std::string BinaryStl(const std::vector<std::array<Vec3f, 3>>& facets) {
  std::string bytes(84 + 50 * facets.size(), '\0');
  auto* data = reinterpret_cast<uint8_t*>(bytes.data());
  common::PutI32(data + 80, static_cast<int32_t>(facets.size()));
  for (size_t i = 0; i < facets.size(); ++i) {
    for (int k = 0; k < 3; ++k) {
      uint8_t* at = data + 84 + 50 * i + 12 + 12 * static_cast<size_t>(k);
      common::PutF32(at, facets[i][static_cast<size_t>(k)].x);
      common::PutF32(at + 4, facets[i][static_cast<size_t>(k)].y);
      common::PutF32(at + 8, facets[i][static_cast<size_t>(k)].z);
    }
  }
  return bytes;
}

// The facets of the sphere, then a wavy sheet of the same size cut into cells whose corners repeat
// in neighbouring facets, with whole rows at one height (points of equal depth, whose order the
// sort keeps), a few facets repeated and corners at +0 and at -0.
std::vector<std::array<Vec3f, 3>> Facets() {
  Mesh sphere;
  CreateSphere(sphere);
  std::vector<std::array<Vec3f, 3>> facets;
  for (size_t t = 1; t < sphere.Triangles.size(); ++t) {
    const MeshTriangle& tri = sphere.Triangles[t];
    facets.push_back({sphere.Points[static_cast<size_t>(tri.A)].Orig, sphere.Points[static_cast<size_t>(tri.B)].Orig,
                      sphere.Points[static_cast<size_t>(tri.C)].Orig});
  }
  auto at = [](int i, int j) {
    return Vec3f{i == 10 ? (j % 2 ? 0.0f : -0.0f) : static_cast<float>(i - 10) * 12.0f,
                 static_cast<float>(j - 10) * 12.0f,
                 j % 3 == 0 ? 40.0f : static_cast<float>((i * 7 + j * 5) % 11) * 8.0f};
  };
  std::mt19937 random(11);
  for (int j = 0; j < 20; ++j) {
    for (int i = 0; i < 20; ++i) {
      facets.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
      facets.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
      if (random() % 9 == 0) facets.push_back(facets[facets.size() - 1 - random() % 40]);
    }
  }
  return facets;
}

// A mesh as an import makes it: corners of several block colours, some at one place in two colours.
Mesh ColouredMesh() {
  std::mt19937 random(4);
  const int32_t colours[] = {0x0000FF, 0x00FF00, 0x0000FF};
  CornerJoin corners;
  Mesh mesh;
  mesh.YUp = true;
  for (int t = 0; t < 600; ++t) {
    for (int k = 0; k < 3; ++k) {
      const int v = static_cast<int>(random() % 120);
      corners.Add(
          {static_cast<float>(v % 11) * 9.0f, static_cast<float>(v / 11) * 9.0f, static_cast<float>(v % 7) * 5.0f},
          colours[random() % 3]);
    }
    MeshTriangle triangle;
    triangle.BlockColor = colours[t % 3];
    mesh.Triangles.push_back(triangle);
  }
  corners.Finish(mesh);
  SetTriangleColors(mesh);
  return mesh;
}

struct Look {
  const char* name;
  int32_t displayType, depthSort, backFace, gradient, colourScheme, showLines, pointSize;
  int32_t shading, depthBuffer, perspective;
  bool section;
};

TEST(JoinedCorners, DrawTheFramesOfAPointForEveryCorner) {
  const Look looks[] = {
      {"points", 1, 1, 1, 0, 2, 1, 2, 0, 0, 0, false},
      {"points in gradient colours", 1, 1, 1, 1, 2, 1, 5, 0, 0, 0, false},
      {"points in gradient colours, unsorted", 1, 0, 1, 1, 2, 1, 5, 0, 0, 0, false},
      {"points, unsorted", 1, 0, 1, 0, 2, 1, 10, 0, 0, 0, false},
      {"points in perspective, cut", 1, 1, 1, 1, 2, 1, 2, 0, 0, 1, true},
      {"lines", 2, 1, 1, 0, 2, 1, 2, 0, 0, 0, false},
      {"lines, unsorted", 2, 0, 1, 0, 2, 1, 2, 0, 0, 0, false},
      {"surfaces", 3, 1, 1, 0, 2, 1, 2, 0, 0, 0, false},
      {"surfaces, gradient colours, no culling", 3, 1, 0, 0, 0, 0, 2, 0, 0, 0, false},
      {"surfaces, block colours, unsorted", 3, 0, 1, 0, 1, 1, 2, 0, 0, 0, false},
      {"shaded surfaces", 3, 1, 1, 0, 0, 0, 2, 1, 0, 0, false},
      {"depth buffer", 3, 1, 0, 0, 0, 1, 2, 0, 1, 0, false},
      {"perspective", 3, 1, 1, 0, 1, 0, 2, 0, 0, 1, false},
      {"section", 3, 1, 0, 0, 0, 1, 2, 0, 0, 0, true},
      {"all options", 3, 1, 1, 0, 0, 0, 2, 1, 1, 1, true},
  };
  Mesh loaded;
  ASSERT_TRUE(ParseSTLB(BinaryStl(Facets()), loaded));
  const Mesh models[] = {loaded, ColouredMesh()};
  for (const Mesh& joined : models) {
    testing::ExpectCornersJoined(joined, "the model");
    ASSERT_LT(PointCount(joined), TotalPoints(joined));
  }
  for (size_t m = 0; m < std::size(models); ++m) {
    for (const Look& look : looks) {
      for (int32_t workers : {1, 4}) {
        Mesh shared = models[m], unshared = testing::UnsharedCorners(models[m]);
        ViewerSettings settings;
        settings.DisplayType = look.displayType;
        settings.DepthSort = look.depthSort;
        settings.BackFace = look.backFace;
        settings.Gradient = look.gradient;
        settings.TColorScheme = look.colourScheme;
        settings.ShowLines = look.showLines;
        settings.PointSize = look.pointSize;
        settings.Shading = look.shading;
        settings.DepthBuffer = look.depthBuffer;
        settings.Perspective = look.perspective;
        ViewState views[2];
        for (ViewState& view : views) {
          SetDrawingArea(view, 160, 120);
          view.Scratch.Workers = workers;
          view.Section = {look.section, (shared.Bounds.MinZ + shared.Bounds.MaxZ) / 2};
        }
        FitModel(shared, views[0]);
        FitModel(unshared, views[1]);
        // The first frame in build order, then frames after turns, each starting from the order the
        // one before left.
        for (int frame = 0; frame < 4; ++frame) {
          Pipeline(shared, settings, views[0]);
          Pipeline(unshared, settings, views[1]);
          ASSERT_EQ(views[0].Frame.Pixels, views[1].Frame.Pixels)
              << "model " << m << ", " << look.name << ", " << workers << " workers, frame " << frame;
          for (Mesh* mesh : {&shared, &unshared}) RotateAboutXThenY(*mesh, 0.45f, -0.8f);
        }
      }
    }
  }
}

}  // namespace
}  // namespace viewer
