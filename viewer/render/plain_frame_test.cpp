// The frame Pipeline draws in phases, on several workers, with bins of rows and radix sorts, against
// the plain frame: the same pixels and the same mesh afterwards (triangle order, Facing,
// Screen, SortedPoints), frame after frame, for every mode and setting that changes the drawing.
#include "viewer/render/plain_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "viewer/render/pipeline.h"
#include "viewer/render/test_meshes.h"
#include "viewer/render/view_transform.h"
#include "viewer/scene/sphere.h"

namespace viewer {
namespace {

// Random triangles over random points (fixed seed): corners shared by several triangles, depths on a
// coarse grid so that many triangles tie, degenerate triangles, indices that name no point, and
// points far outside the frame. hostile adds corners that are not numbers or infinite.
Mesh Soup(uint32_t seed, int points, int triangles, bool hostile) {
  auto next = [&seed](uint32_t range) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % range;
  };
  Mesh mesh;
  for (int i = 0; i < points; ++i) {
    MeshPoint p;
    p.Pos = {static_cast<float>(next(200)) - 100, static_cast<float>(next(200)) - 100,
             static_cast<float>(next(9)) * 10};
    if (i % 97 == 0) p.Pos.x *= 5e4f;  // hundreds of thousands of pixels away once fitted
    if (hostile && i % 89 == 0) p.Pos.y = std::numeric_limits<float>::quiet_NaN();
    if (hostile && i % 83 == 0) p.Pos.z = std::numeric_limits<float>::infinity();
    p.Orig = p.Pos;
    p.GradientColor = static_cast<int32_t>(next(0x1000000));
    mesh.Points.push_back(p);
  }
  for (int i = 0; i < triangles; ++i) {
    MeshTriangle t;
    t.A = static_cast<int32_t>(1 + next(static_cast<uint32_t>(points)));
    t.B = static_cast<int32_t>(1 + next(static_cast<uint32_t>(points)));
    t.C = i % 31 == 0 ? t.A : static_cast<int32_t>(1 + next(static_cast<uint32_t>(points)));
    if (i % 53 == 0) t.B = points + 7;  // no such point
    t.BlockColor = static_cast<int32_t>(next(0x1000000));
    t.GradientColor = static_cast<int32_t>(next(0x1000000));
    t.BuildDepth = static_cast<float>(i);
    mesh.Triangles.push_back(t);
  }
  testing::UpdateBounds(mesh);
  if (hostile) mesh.Bounds = ModelBounds{-100, 100, -100, 100, 0, 80};
  return mesh;
}

Mesh Sphere() {
  Mesh mesh;
  CreateSphere(mesh);
  return mesh;
}

struct Model {
  const char* name;
  Mesh mesh;
  int32_t zoomSteps = 0;  // ChangeSize(+1) steps after fitting: 400 go past the float range
};

std::vector<Model> Models() {
  std::vector<Model> models;
  models.push_back({"cube", testing::CubeMesh(10, 0x123456)});
  models.push_back({"jumble", testing::Jumble(120)});
  models.push_back({"jumble zoomed in past the frame", testing::Jumble(120), 6});
  models.push_back({"jumble zoomed past the float range", testing::Jumble(40), 400});
  models.push_back({"sphere", Sphere()});
  models.push_back({"soup", Soup(7, 900, 3000, false)});
  models.push_back({"hostile soup", Soup(11, 700, 2000, true)});
  Model stl{"soup with y up", Soup(13, 900, 3000, false)};
  stl.mesh.YUp = true;
  models.push_back(std::move(stl));
  return models;
}

struct Look {
  const char* name;
  int32_t displayType = 3, depthSort = 1, backFace = 1, scheme = 2, showLines = 1, gradient = 0;
  float pov = 1000;
  int32_t pointSize = 2;
  int32_t shading = 0;
  int32_t depthBuffer = 0;
  int32_t perspective = 0;
  float sectionAt = -1;  // the section's cut at this fraction of the model's height; below 0 none
};

const Look Looks[] = {
    {"surfaces"},
    {"surfaces in the gradient without lines", 3, 1, 1, 0, 0},
    {"surfaces unculled in block colours", 3, 1, 0, 1, 1},
    {"surfaces culled unsorted", 3, 0, 1, 0, 1},
    {"surfaces unculled unsorted", 3, 0, 0, 2, 0},
    {"surfaces with BackFace 2", 3, 1, 2, 0, 1},
    {"surfaces in an unknown scheme", 3, 1, 1, 7, 0},
    {"surfaces with a negative POV", 3, 1, 1, 0, 1, 0, -1},
    {"surfaces with POV 0", 3, 1, 1, 0, 1, 0, 0},
    {"lines", 2},
    {"lines unsorted", 2, 0},
    {"points sorted in the gradient", 1, 1, 1, 2, 1, 1, 1000, 5},
    {"points unsorted", 1, 0, 1, 2, 1, 0, 1000, 1},
    {"display type 4", 4},
    {"surfaces shaded", 3, 1, 1, 2, 1, 0, 1000, 2, 1},
    {"surfaces shaded in the gradient without lines, unculled", 3, 1, 0, 0, 0, 0, 1000, 2, 1},
    {"surfaces shaded in an unknown scheme, unsorted", 3, 0, 1, 7, 0, 0, 1000, 2, 1},
    {"lines with shading set", 2, 1, 1, 2, 1, 0, 1000, 2, 1},
    {"surfaces by the depth test", 3, 1, 1, 2, 1, 0, 1000, 2, 0, 1},
    {"surfaces by the depth test, shaded, unculled, unsorted, without lines", 3, 0, 0, 1, 0, 0, 1000, 2, 1, 1},
    {"surfaces by the depth test in the gradient, unsorted", 3, 0, 1, 0, 1, 0, 1000, 2, 0, 1},
    {"lines and points with the depth test set", 2, 1, 1, 2, 1, 0, 1000, 2, 0, 1},
    {"surfaces in perspective", 3, 1, 1, 2, 1, 0, 1000, 2, 0, 0, 1},
    {"surfaces in perspective, shaded, by the depth test", 3, 1, 1, 1, 0, 0, 1000, 2, 1, 1, 1},
    {"surfaces in perspective unculled, unsorted, by the depth test", 3, 0, 0, 0, 1, 0, 1000, 2, 0, 1, 1},
    {"lines in perspective", 2, 1, 1, 2, 1, 0, 1000, 2, 0, 0, 1},
    {"points in perspective", 1, 1, 1, 2, 1, 1, 1000, 5, 0, 0, 1},
    {"surfaces cut by the section", 3, 1, 1, 2, 1, 0, 1000, 2, 0, 0, 0, 0.5f},
    {"surfaces cut by the section, unculled, without lines, shaded", 3, 1, 0, 1, 0, 0, 1000, 2, 1, 0, 0, 0.3f},
    {"surfaces cut by the section by the depth test in perspective", 3, 1, 1, 0, 1, 0, 1000, 2, 0, 1, 1, 0.6f},
    {"surfaces cut by the section, unsorted, BackFace 2", 3, 0, 2, 2, 1, 0, 1000, 2, 0, 0, 0, 0.5f},
    {"lines cut by the section", 2, 1, 1, 2, 1, 0, 1000, 2, 0, 0, 0, 0.45f},
    {"points cut by the section", 1, 1, 1, 2, 1, 1, 1000, 2, 0, 0, 0, 0.5f},
};

ViewerSettings SettingsOf(const Look& look) {
  ViewerSettings s;
  s.DisplayType = look.displayType;
  s.DepthSort = look.depthSort;
  s.BackFace = look.backFace;
  s.TColorScheme = look.scheme;
  s.ShowLines = look.showLines;
  s.Gradient = look.gradient;
  s.POV = look.pov;
  s.PointSize = look.pointSize;
  s.Shading = look.shading;
  s.DepthBuffer = look.depthBuffer;
  s.Perspective = look.perspective;
  s.BColor = 0x202020;
  return s;
}

// Where two arrays of records first differ, bit for bit (NaN positions compare as themselves); empty
// when they are the same.
template <typename Records>
std::string FirstDifference(const char* what, const Records& fast, const Records& plain) {
  if (fast.size() != plain.size()) return std::string(what) + " sizes differ";
  for (std::size_t i = 0; i < fast.size(); ++i) {
    if (std::memcmp(&fast[i], &plain[i], sizeof(fast[i])) != 0)
      return std::string(what) + " differ at " + std::to_string(i);
  }
  return "";
}

std::string Differences(const Mesh& fast, const ViewState& fastView, const Mesh& plain, const ViewState& plainView) {
  std::string d = FirstDifference("pixels", fastView.Frame.Pixels, plainView.Frame.Pixels);
  d += FirstDifference(" triangles", fast.Triangles, plain.Triangles);
  d += FirstDifference(" points", fast.Points, plain.Points);
  d += FirstDifference(" sorted points", fast.SortedPoints, plain.SortedPoints);
  return d;
}

TEST(PlainFrame, PipelineDrawsThePlainFrameAndLeavesTheSameMesh) {
  // One view per worker count for all cases: its work buffers carry nothing from frame to frame.
  const int32_t workerCounts[] = {1, 3, 8};
  ViewState fastViews[3];
  ViewState plainView;
  SetDrawingArea(plainView, 61, 47);
  for (const Model& model : Models()) {
    for (const Look& look : Looks) {
      const ViewerSettings settings = SettingsOf(look);
      for (int k = 0; k < 3; ++k) {
        const int32_t workers = workerCounts[k];
        const std::string name =
            std::string(model.name) + ", " + look.name + ", " + std::to_string(workers) + " workers";
        Mesh fast = model.mesh;
        ViewState& fastView = fastViews[k];
        SetDrawingArea(fastView, 61, 47);
        FitModel(fast, fastView);
        for (int32_t step = 0; step < model.zoomSteps; ++step) ChangeSize(fast, 1);
        RotateAboutX(fast, 0.4f);
        RotateAboutY(fast, -0.7f);
        fastView.Scratch.Workers = workers;
        const ModelBounds& bounds = model.mesh.Bounds;
        fastView.Section = SectionCut{look.sectionAt >= 0, bounds.MinZ + look.sectionAt * (bounds.MaxZ - bounds.MinZ)};
        plainView.Section = fastView.Section;
        Mesh plain = fast;
        // Three frames, each starting from the order the last one left, then a redraw of the last
        // one's Screen and Facing values after the model has turned again.
        for (int frame = 0; frame < 3; ++frame) {
          Pipeline(fast, settings, fastView);
          PlainPipeline(plain, settings, plainView);
          ASSERT_EQ(Differences(fast, fastView, plain, plainView), "") << name << ", frame " << frame;
          RotateAboutY(fast, 0.05f);
          RotateAboutY(plain, 0.05f);
        }
        DrawBlocks(fast, settings, fastView);
        PlainDrawBlocks(plain, settings, plainView);
        ASSERT_EQ(Differences(fast, fastView, plain, plainView), "") << name << ", DrawBlocks";
      }
    }
  }
}

// A mesh big enough for the frame to choose its own workers (as many as this process may use).
TEST(PlainFrame, ABigFrameOnTheWorkersItChoosesIsThePlainFrame) {
  Mesh fast = Soup(17, 30000, 70000, false);
  ViewState fastView;
  SetDrawingArea(fastView, 320, 200);
  FitModel(fast, fastView);
  RotateAboutX(fast, 0.3f);
  Mesh plain = fast;
  ViewState plainView;
  SetDrawingArea(plainView, 320, 200);
  const ViewerSettings settings;
  for (int frame = 0; frame < 2; ++frame) {
    Pipeline(fast, settings, fastView);
    PlainPipeline(plain, settings, plainView);
    ASSERT_EQ(Differences(fast, fastView, plain, plainView), "") << "frame " << frame;
    RotateAboutY(fast, 0.3f);
    RotateAboutY(plain, 0.3f);
  }
}

}  // namespace
}  // namespace viewer
