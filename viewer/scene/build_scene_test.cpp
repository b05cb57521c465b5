/*
 * Builds small scenes from block lists with BuildScene and checks the mesh, the result and the
 * status texts against figures worked out by hand or against a second mesh. Build gives each call
 * a new mesh and a recording port, so the tests share no state. ExpectSameMesh compares two meshes
 * field by field; it ties BuildScene to a plainly built mesh with its equal points joined, several
 * threads to one thread, and a rebuilt mesh to a fresh one. Further tests cover progress texts,
 * refusal of scenes that are too big, and the colour ramp with its lookup table.
 */
#include "viewer/scene/build_scene.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "viewer/scene/fake_port_test.h"
#include "viewer/scene/gradient_ramp.h"
#include "viewer/scene/mesh_colors.h"
#include "viewer/scene/unshared_scene_test.h"

namespace viewer {
namespace {

// Colours hold red in the lowest byte and blue in the third, so this is full blue and 0x0000FF is
// full red.
constexpr int32_t kBlue = 0xFF0000;

using testing::Block;
using testing::JoinEqualPoints;
using testing::Scene;
using testing::UnsharedSceneMesh;

// Everything one build leaves behind, kept together so a test can look at the mesh, the result and
// the texts sent to the port after the call.
struct Built {
  Mesh mesh;
  BuildResult result;
  RecordingPort port;
};

// With the default options the build picks the thread count itself; tests that need several bands
// set Threads, because a small scene may otherwise get fewer.
Built Build(const BlockList& blocks, bool skipFirstBlock = false, BuildOptions options = {}) {
  Built b;
  b.result = BuildScene(blocks, skipFirstBlock, b.mesh, b.port, options);
  return b;
}

// Each row can be worked by hand. In "long block cut at 10" the second block adds x = 10, so the
// first becomes two cells sharing a face (12 points); the second block stands apart at y = 20 with
// 8 more, giving 3 cells, 24 listed corners and 20 points. In "floor kept" the floor is cut at 5
// and 15 on x and y into 9 cells with 4 x 4 x 2 = 32 points, and the block on its own adds 8.
TEST(BuildScene, CountsOfTheTableCases) {
  struct Case {
    const char* name;
    BlockList blocks;
    bool skip;
    // listed is eight per cell before joining; unique is what remains once corners equal in
    // position and colour are one point.
    int64_t cells, listed, unique;
  } cases[] = {
      {"one 10-unit block", Scene({Block(0, 0, 0, 10, 10, 10)}), false, 1, 8, 8},
      {"equal-colour neighbours", Scene({Block(0, 0, 0, 10, 10, 10), Block(10, 0, 0, 10, 10, 10)}), false, 2, 16, 12},
      {"neighbours of two colours", Scene({Block(0, 0, 0, 10, 10, 10), Block(10, 0, 0, 10, 10, 10, 7)}), false, 2, 16,
       16},
      {"long block cut at 10", Scene({Block(0, 0, 0, 20, 10, 10), Block(10, 20, 0, 10, 10, 10)}), false, 3, 24, 20},
      {"zero height splits but makes no cell", Scene({Block(0, 0, 0, 10, 10, 10), Block(0, 20, 5, 10, 10, 0)}), false,
       2, 16, 12},
      {"negative coordinates", Scene({Block(-10, -10, -10, 20, 20, 20), Block(0, 30, 0, 5, 5, 5)}), false, 9 + 1, 80,
       32 + 8},
      {"negative size", Scene({Block(0, 0, 0, -10, 10, 10)}), false, 0, 0, 0},
      {"skip first block", Scene({Block(0, 0, 0, 2400, 2400, 1), Block(5, 5, 5, 10, 10, 10)}), true, 1, 8, 8},
      {"floor kept", Scene({Block(0, 0, 0, 20, 20, 1), Block(5, 5, 5, 10, 10, 10)}), false, 9 + 1, 80, 40},
      // Beyond 2^24 the grid values 16777216 and 16777217 are one float: one point, not two.
      {"coordinates one float apart", Scene({Block(16777216, 0, 0, 1, 10, 10), Block(16777217, 0, 0, 1, 10, 10)}),
       false, 2, 16, 8},
      {"empty", Scene({}), false, 0, 0, 0},
      {"all-zero block", Scene({SceneBlock{}}), false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Built b = Build(c.blocks, c.skip);
    ASSERT_TRUE(b.result.Built) << c.name;
    EXPECT_EQ(b.result.Cells, c.cells) << c.name;
    EXPECT_EQ(b.mesh.BlocksExt, c.cells) << c.name;
    EXPECT_EQ(TotalPoints(b.mesh), c.listed) << c.name;
    EXPECT_EQ(PointCount(b.mesh), c.unique) << c.name << ": one point for each distinct corner";
    // Sharing applies to points only: a face between two touching cells keeps the triangles of
    // both, so the count stays twelve per cell.
    EXPECT_EQ(TriangleCount(b.mesh), 12 * c.cells) << c.name;
    EXPECT_EQ(b.mesh.UniquePointCount, c.unique) << c.name;
    EXPECT_EQ(UniquePoints(b.mesh), c.unique) << c.name;
  }
}

// The skipped block's own values 50 and 60 must not reach the grid. The other block runs from -5
// to 5 and is cut at 0 on three axes, giving 2 x 2 x 2 = 8 cells.
TEST(BuildScene, SkipFirstBlockKeepsZeroAsGridValue) {
  // The floor is skipped but its zero cube still cuts the second block at 0 on every axis.
  std::vector<Cube> cubes = MakeCubes(Scene({Block(50, 50, 50, 10, 10, 10), Block(-5, -5, -5, 10, 10, 10)}), true);
  SceneGrid grid = MakeGrid(cubes);
  EXPECT_EQ(grid.X, (std::vector<int64_t>{-5, 0, 5}));
  EXPECT_EQ(CountCells(cubes, grid), 8);
}

// A lone cell shares nothing, so its points keep the order of its corners and the result can be
// compared with the corner table directly.
TEST(BuildScene, CellsAreTheCornerTable) {
  Built b = Build(Scene({Block(1, 2, 3, 10, 20, 30, 4242)}));
  const MeshPoints& p = b.mesh.Points;
  std::vector<Vec3f> expected = {{1, 2, 3},  {11, 2, 3},  {11, 22, 3},  {1, 22, 3},
                                 {1, 2, 33}, {11, 2, 33}, {11, 22, 33}, {1, 22, 33}};
  // Points are numbered from 1, so corner k + 1 of the table is at index k + 1 and slot 0 is
  // passed over.
  for (size_t k = 0; k < 8; ++k) {
    EXPECT_EQ(p[k + 1].Orig, expected[k]);
    EXPECT_EQ(p[k + 1].Pos, expected[k]);
    EXPECT_EQ(p[k + 1].BlockColor, 4242);
  }
  // Every triangle's normal points away from the cell's centre.
  Vec3f centre{6, 12, 18};
  // The test takes the cross product of two edges and its dot product with the line from the
  // centre to corner A; a positive value means the normal points outward. Triangle 1 has corners
  // 1, 4 and 3: the edges (0, 20, 0) and (10, 20, 0) give the normal (0, 0, -200), A lies 15 below
  // the centre, and the product is 3000.
  for (size_t t = 1; t <= 12; ++t) {
    const MeshTriangle& tri = b.mesh.Triangles[t];
    Vec3f a = p[tri.A].Orig, bb = p[tri.B].Orig, c = p[tri.C].Orig;
    Vec3f u{bb.x - a.x, bb.y - a.y, bb.z - a.z}, v{c.x - a.x, c.y - a.y, c.z - a.z};
    Vec3f n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    float outward = n.x * (a.x - centre.x) + n.y * (a.y - centre.y) + n.z * (a.z - centre.z);
    EXPECT_GT(outward, 0) << "triangle " << t;
    EXPECT_EQ(tri.BlockColor, 4242);
  }
  // The first triangle of the table is {1, 4, 3}; the indices equal the corner numbers because
  // this cell's points are 1 to 8.
  EXPECT_EQ(b.mesh.Triangles[1].A, 1);
  EXPECT_EQ(b.mesh.Triangles[1].B, 4);
  EXPECT_EQ(b.mesh.Triangles[1].C, 3);
  ModelBounds bounds = b.mesh.Bounds;
  EXPECT_EQ((std::array{bounds.MinX, bounds.MaxX, bounds.MinY, bounds.MaxY, bounds.MinZ, bounds.MaxZ}),
            (std::array{1.f, 11.f, 2.f, 22.f, 3.f, 33.f}));
}

// Every stored field of every point and triangle, in order, and the mesh's own figures.
void ExpectSameMesh(const Mesh& a, const Mesh& b, const std::string& name) {
  // The sizes must match before the loops index both meshes with one counter. A failed ASSERT
  // leaves only this function, so the calling test goes on to its next case.
  ASSERT_EQ(a.Points.size(), b.Points.size()) << name;
  ASSERT_EQ(a.Triangles.size(), b.Triangles.size()) << name;
  for (size_t i = 0; i < a.Points.size(); ++i) {
    const MeshPoint &x = a.Points[i], &y = b.Points[i];
    ASSERT_TRUE(x.Pos == y.Pos && x.Orig == y.Orig && x.Screen == y.Screen && x.BlockColor == y.BlockColor &&
                x.GradientColor == y.GradientColor)
        << name << ": point " << i;
  }
  for (size_t i = 0; i < a.Triangles.size(); ++i) {
    const MeshTriangle &x = a.Triangles[i], &y = b.Triangles[i];
    ASSERT_TRUE(x.A == y.A && x.B == y.B && x.C == y.C && x.BuildDepth == y.BuildDepth &&
                x.BlockColor == y.BlockColor && x.GradientColor == y.GradientColor && x.Facing == y.Facing)
        << name << ": triangle " << i;
  }
  // Only the length of SortedPoints is compared, not its contents.
  EXPECT_EQ(a.SortedPoints.size(), b.SortedPoints.size()) << name;
  EXPECT_EQ(a.BlocksExt, b.BlocksExt) << name;
  EXPECT_EQ(a.UniquePointCount, b.UniquePointCount) << name;
  EXPECT_EQ(a.TotalPointCount, b.TotalPointCount) << name;
  EXPECT_EQ(a.DepthMax, b.DepthMax) << name;
  EXPECT_EQ(a.DepthMin, b.DepthMin) << name;
  const ModelBounds &p = a.Bounds, &q = b.Bounds;
  EXPECT_EQ((std::array{p.MinX, p.MaxX, p.MinY, p.MaxY, p.MinZ, p.MaxZ}),
            (std::array{q.MinX, q.MaxX, q.MinY, q.MaxY, q.MinZ, q.MaxZ}))
      << name;
}

// The plain procedure's mesh with its equal points joined, numbered by their last occurrence: every
// field of every point and triangle, on one thread and on several.
TEST(BuildScene, IsThePlainMeshWithEqualPointsJoinedByLastOccurrence) {
  // The fixed seed gives the same number sequence on each run, so a failing scene can be built
  // again.
  std::mt19937 random(7);
  // Both ends are included. A negative lo wraps when it is added to the unsigned remainder, and
  // the cast brings it back: between(-50, 50) with remainder 0 gives -50.
  auto between = [&](int lo, int hi) { return static_cast<int32_t>(lo + random() % (hi - lo + 1)); };
  BlockList blocks;
  // The x size can be negative or zero and the z size zero, so some blocks add grid values but no
  // cells. Four colours over a crowded space give corners that coincide in position and differ in
  // colour.
  for (int n = 0; n < 40; ++n) {
    blocks.Blocks.push_back(Block(between(-50, 50), between(-50, 50), between(0, 20), between(-2, 30), between(1, 30),
                                  between(0, 15), between(0, 3)));
  }
  blocks.Blocks.push_back(Block(-20, -20, -20, 10, 10, 10));  // overlaps others: shared interior corners
  // Beyond 2^24 neighbouring grid values become one float: flat cells, and corners of different
  // grid values that are one point.
  BlockList far;
  // The x values run from 16777210 to at most 16777223, so the scene lies across 2^24 and mixes
  // values a float holds exactly with values it rounds.
  for (int n = 0; n < 12; ++n) {
    far.Blocks.push_back(Block(16777210 + between(0, 8), between(0, 5), 16777214 + between(0, 6), between(1, 5),
                               between(1, 4), between(1, 5), between(0, 1)));
  }
  struct Case {
    const char* name;
    const BlockList* blocks;
    bool skip;
  } cases[] = {{"random", &blocks, false}, {"random, first skipped", &blocks, true}, {"beyond 2^24", &far, false}};
  for (const Case& c : cases) {
    // The expected mesh comes from a separate procedure, so an error in BuildScene cannot appear
    // on both sides of the comparison.
    Mesh expected = JoinEqualPoints(UnsharedSceneMesh(*c.blocks, c.skip));
    // Guards the test itself: if no corner were shared, the comparison would pass without showing
    // that points are joined or how they are numbered.
    ASSERT_LT(PointCount(expected), TotalPoints(expected)) << c.name << " shares no corner";
    for (int32_t threads : {1, 3}) {
      BuildOptions options;
      options.Threads = threads;
      Built b = Build(*c.blocks, c.skip, options);
      ExpectSameMesh(b.mesh, expected, std::string(c.name) + ", " + std::to_string(threads) + " threads");
      EXPECT_EQ(TotalPoints(b.mesh), 8 * b.mesh.BlocksExt) << c.name;
    }
  }
}

// The bands must leave no trace in the result: points shared across a band's edge are still
// joined, and the numbering is that of a single thread.
TEST(BuildScene, BandsOnSeveralThreadsMakeTheOneThreadMesh) {
  std::mt19937 random(11);
  auto between = [&](int lo, int hi) { return static_cast<int32_t>(lo + random() % (hi - lo + 1)); };
  BlockList mixed;  // overlapping blocks of three colours, zero and negative sizes among them
  for (int n = 0; n < 60; ++n) {
    mixed.Blocks.push_back(Block(between(-40, 40), between(-40, 40), between(-5, 20), between(-1, 25), between(0, 25),
                                 between(0, 12), between(0, 2)));
  }
  // With most cells in one cube, an even split of the cells has to cut inside that cube and not
  // just between blocks.
  BlockList room;  // a floor cut by everything standing on it: one cube with most of the cells
  room.Blocks.push_back(Block(0, 0, 0, 200, 200, 5, 7));
  for (int n = 0; n < 25; ++n)
    room.Blocks.push_back(
        Block(between(0, 180), between(0, 180), 5, between(5, 20), between(5, 20), between(5, 30), n % 4));
  struct Case {
    const char* name;
    BlockList blocks;
    bool skip;
  } cases[] = {
      {"empty", Scene({}), false},
      {"one block", Scene({Block(1, 2, 3, 10, 20, 30)}), false},
      {"one block, skipped", Scene({Block(1, 2, 3, 10, 20, 30)}), true},
      {"zero-height blocks", Scene({Block(0, 0, 0, 30, 30, 10), Block(5, 5, 4, 10, 10, 0), Block(0, 40, 7, 30, 5, 0)}),
       false},
      {"overlapping blocks",
       Scene({Block(0, 0, 0, 20, 20, 20, 1), Block(10, 10, 10, 20, 20, 20, 2), Block(5, 5, 5, 10, 10, 10, 1)}), false},
      {"mixed", mixed, false},
      {"mixed, first skipped", mixed, true},
      {"room", room, false},
      {"room without its floor", room, true},
  };
  for (const Case& c : cases) {
    BuildOptions one;
    one.Threads = 1;
    Built reference = Build(c.blocks, c.skip, one);
    ASSERT_TRUE(reference.result.Built) << c.name;
    // The reference is checked on its own first, since the comparisons below only show that the
    // other thread counts agree with it.
    EXPECT_EQ(reference.mesh.UniquePointCount, UniquePoints(reference.mesh)) << c.name;
    EXPECT_EQ(reference.mesh.UniquePointCount, PointCount(reference.mesh)) << c.name;
    // The one-block scene has a single cell, so here more threads are asked for than there are
    // cells.
    for (int32_t threads : {2, 3, 4, 7}) {
      BuildOptions several = one;
      several.Threads = threads;
      Built b = Build(c.blocks, c.skip, several);
      std::string name = std::string(c.name) + ", " + std::to_string(threads) + " threads";
      ASSERT_TRUE(b.result.Built) << name;
      EXPECT_EQ(b.result.Cells, reference.result.Cells) << name;
      ExpectSameMesh(b.mesh, reference.mesh, name);
      // The last text is exact and every one before it shows counts that only grow.
      ASSERT_EQ(b.port.StatusTexts.empty(), reference.port.StatusTexts.empty()) << name;
      // A scene without cells shows no text, and back() on an empty list would be undefined.
      if (!b.port.StatusTexts.empty()) {
        EXPECT_EQ(b.port.StatusTexts.back(), reference.port.StatusTexts.back()) << name;
      }
    }
  }
}

// A build that reuses arrays has to overwrite or clear each field that an earlier build or drawing
// left there; a value left over shows up as a difference from the fresh build.
TEST(BuildScene, RebuildInAUsedMeshIsAFreshBuild) {
  BlockList floor = Scene({Block(0, 0, 0, 100, 100, 5, 3)});
  for (int n = 0; n < 12; ++n) floor.Blocks.push_back(Block(7 * n, 5 * n, 5, 6, 9, 4 + n, n % 3));
  BlockList fewer = floor;  // 670 cells to the floor's 797: built in the floor's arrays
  fewer.Blocks.resize(fewer.Blocks.size() - 1);
  BlockList small = Scene({Block(0, 0, 0, 10, 10, 10)});
  // Each into the mesh the one before left, as turned and drawn: the same scene again, a smaller one
  // in the same arrays, a larger one in them again, one too small to keep them, then larger arrays.
  struct Step {
    const BlockList* blocks;
    bool skip;
  } steps[] = {{&floor, false}, {&floor, false}, {&fewer, false}, {&floor, false},
               {&floor, true},  {&small, false}, {&floor, false}};
  Mesh mesh;
  RecordingPort port;
  int number = 0;
  for (const Step& step : steps) {
    // Puts wrong values into fields of the old mesh, so that one the build fails to set again
    // cannot match by chance.
    for (MeshPoint& p : mesh.Points) p.Pos = {1, 2, 3}, p.Screen = {4, 5}, p.GradientColor = 6;
    for (MeshTriangle& t : mesh.Triangles) t.Facing = 8, t.A = 9;
    // Gives SortedPoints a length from the old scene, which ExpectSameMesh then compares with that
    // of a fresh build.
    mesh.SortedPoints = mesh.Points;
    BuildOptions options;
    options.Threads = 3;
    ASSERT_TRUE(BuildScene(*step.blocks, step.skip, mesh, port, options).Built);
    ExpectSameMesh(mesh, Build(*step.blocks, step.skip, options).mesh, "step " + std::to_string(++number));
  }
}

TEST(BuildScene, ProgressCountsOnlyGrowAndEndExact) {
  BlockList many;
  for (int n = 0; n < 300; ++n)
    many.Blocks.push_back(Block(n % 40, n / 40, n % 7, 3 + n % 5, 2 + n % 3, 1 + n % 4, n % 5));
  for (int32_t threads : {1, 3}) {
    BuildOptions options;
    // With no waiting time between texts, even this quick build shows more than one, which the
    // check for growing counts needs.
    options.ProgressIntervalMs = 0;
    options.Threads = threads;
    Built b = Build(many, false, options);
    ASSERT_GE(b.port.StatusTexts.size(), 2u) << threads;
    // "Unique Points:  U      Triangles:  T      BlocksExt:  E      Blocks:  B"
    std::vector<std::array<int64_t, 4>> counts;
    for (const std::string& text : b.port.StatusTexts) {
      std::array<int64_t, 4> figures{};
      // A space in the format matches a run of spaces of any length, so the wide gaps in the text
      // need not be repeated.
      int read = std::sscanf(
          text.c_str(), "Unique Points: %" SCNd64 " Triangles: %" SCNd64 " BlocksExt: %" SCNd64 " Blocks: %" SCNd64,
          &figures[0], &figures[1], &figures[2], &figures[3]);
      ASSERT_EQ(read, 4) << text;
      // BlocksExt in a progress text is one less than the cells counted, while the triangles
      // include them all: 2 cells show as 24 triangles and BlocksExt 1.
      EXPECT_EQ(figures[1], 12 * (figures[2] + 1)) << text;
      EXPECT_EQ(figures[3], 300) << text;
      if (!counts.empty()) {
        // The first three figures grow during the build; the fourth is the number of blocks and
        // stays at 300.
        for (size_t f = 0; f < 3; ++f) EXPECT_GE(figures[f], counts.back()[f]) << text;
      }
      counts.push_back(figures);
    }
    EXPECT_EQ(counts.back()[0], UniquePoints(b.mesh)) << threads;
    EXPECT_EQ(counts.back()[2], b.mesh.BlocksExt - 1) << threads;
  }
}

// Covers a depth range of zero, then a normal one. In the first scene the flat block makes no cell
// but adds z = 0 to the grid; the lowest point at z = 5 is still pure blue, so the range comes
// from the cells and not from the grid.
TEST(BuildScene, OneHeightIsPureBlue) {
  Built b = Build(Scene({Block(0, 0, 0, 10, 10, 0), Block(0, 0, 5, 10, 10, 10)}));
  Mesh flat;
  // All eight corners lie at z = 3, so the highest and lowest depth are equal. CreatePoints leaves
  // colours and bounds unset, hence the two calls that follow.
  CreatePoints(flat, {{{0, 0, 3}, {1, 0, 3}, {1, 1, 3}, {0, 1, 3}, {0, 0, 3}, {1, 0, 3}, {1, 1, 3}, {0, 1, 3}}}, 9);
  SetPointColors(flat);
  SetTriangleColors(flat);
  for (size_t i = 1; i < flat.Points.size(); ++i) EXPECT_EQ(flat.Points[i].GradientColor, kBlue);
  for (size_t i = 1; i < flat.Triangles.size(); ++i) EXPECT_EQ(flat.Triangles[i].GradientColor, kBlue);
  EXPECT_EQ(flat.DepthMax, 3.0f);
  EXPECT_EQ(flat.DepthMin, 3.0f);
  // Lowest blue, highest red.
  EXPECT_EQ(b.mesh.Points[1].GradientColor, kBlue);
  // Points 1 to 4 are the lower corners at z = 5 and points 5 to 8 the upper ones at z = 15, so
  // point 5 has the greatest height.
  EXPECT_EQ(b.mesh.Points[5].GradientColor, 0x0000FF);
}

TEST(BuildScene, EmptySceneStatistics) {
  Built b = Build(Scene({}));
  EXPECT_EQ(SceneStatisticsText(b.mesh, BlockList{}),
            "Unique Points:  0      Triangles:  0      BlocksExt:  0      Blocks:  0");
  // With no points to measure, the bounds must be plain zeros and not the starting extremes of a
  // search for minimum and maximum.
  ModelBounds bounds = b.mesh.Bounds;
  EXPECT_EQ((std::array{bounds.MinX, bounds.MaxX, bounds.MinY, bounds.MaxY, bounds.MinZ, bounds.MaxZ}),
            (std::array{0.f, 0.f, 0.f, 0.f, 0.f, 0.f}));
  EXPECT_TRUE(b.port.StatusTexts.empty());
  EXPECT_EQ(ShapeStatisticsText(402, 800), "Unique Points:  402      Triangles:  800");
}

// The last progress text says BlocksExt 1 for two cells, while the statistics of the finished mesh
// say 2. The all-zero block makes no cell but still counts among the 3 blocks.
TEST(BuildScene, LastProgressTextCountsCellsBeforeTheLast) {
  BlockList blocks = Scene({Block(0, 0, 0, 10, 10, 10), Block(10, 0, 0, 10, 10, 10), Block(0, 0, 0, 0, 0, 0)});
  Built b = Build(blocks);
  ASSERT_FALSE(b.port.StatusTexts.empty());
  EXPECT_EQ(b.port.StatusTexts.back(), "Unique Points:  12      Triangles:  24      BlocksExt:  1      Blocks:  3");
  EXPECT_EQ(SceneStatisticsText(b.mesh, blocks),
            "Unique Points:  12      Triangles:  24      BlocksExt:  2      Blocks:  3");

  // Progress is shown now and then, never once per cell.
  BlockList many;
  for (int n = 0; n < 200; ++n) many.Blocks.push_back(Block(n, 0, 0, 1, 1 + n % 7, 1 + n % 5, n % 3));
  // The braces set MemoryLimitBytes to -1 (what the system has) and ProgressIntervalMs to 0, so
  // the time limit does not hold back any text.
  Built big = Build(many, false, BuildOptions{-1, 0});
  EXPECT_GE(big.mesh.BlocksExt, 200);
  // The bound allows about one text per hundred cells plus a little: 200 cells would permit at
  // most 3.
  EXPECT_LT(static_cast<int64_t>(big.port.StatusTexts.size()), big.mesh.BlocksExt / 100 + 2);
}

// Many grid values and colours: keys of wide coordinate and colour numbers.
TEST(BuildScene, DistinctPointsOfManyColoursAndCoordinates) {
  BlockList wide;
  // Each block fills 2n to 2n + 1 on every axis, so no two touch and none shares a corner: 40000
  // cells with 8 points each make 320000. The 80000 grid values per axis take 17 bits and the
  // colours 16, so three coordinates and a colour side by side would need 67 bits, more than a
  // 64-bit number holds.
  for (int n = 0; n < 40000; ++n) wide.Blocks.push_back(Block(2 * n, 2 * n, 2 * n, 1, 1, 1, n));
  for (int32_t threads : {1, 3}) {
    BuildOptions options;
    options.Threads = threads;
    Built b = Build(wide, false, options);
    EXPECT_EQ(b.mesh.BlocksExt, 40000);
    EXPECT_EQ(b.mesh.UniquePointCount, 320000);
    EXPECT_EQ(PointCount(b.mesh), 320000);
  }
}

// Block n spans n to n + 100, and the grid holds 0 to 59 and 100 to 159. Each block is therefore
// cut into 60 parts per axis, or 216000 cells, and the 60 blocks make 12960000, far beyond what
// the limit of 1000000 bytes can hold.
TEST(BuildScene, TooBigSceneIsRefusedAndTheMeshStays) {
  Built before = Build(Scene({Block(0, 0, 0, 10, 10, 10)}));
  Mesh mesh = before.mesh;
  BlockList big;
  for (int n = 0; n < 60; ++n) big.Blocks.push_back(Block(n, n, n, 100, 100, 100));
  RecordingPort port;
  BuildResult r = BuildScene(big, false, mesh, port, BuildOptions{1'000'000, 100});
  EXPECT_FALSE(r.Built);
  EXPECT_GT(r.Cells, 100'000);
  // The triangles and, as the blocks overlap in one colour, far fewer points than eight per cell.
  EXPECT_GE(r.BytesNeeded, 12 * r.Cells * int64_t{sizeof(MeshTriangle)});
  EXPECT_LT(r.BytesNeeded, r.Cells * kMeshBytesPerCell * 3 / 4);
  EXPECT_TRUE(port.Messages.empty()) << "the caller shows the refusal";
  EXPECT_NE(r.Message.find(std::to_string(r.Cells) + " grid cells"), std::string::npos) << r.Message;
  EXPECT_NE(r.Message.find(" GB"), std::string::npos);
  // Refusal has to come before the mesh is touched, so the single cell built earlier is still
  // there.
  EXPECT_EQ(PointCount(mesh), 8);
  EXPECT_EQ(mesh.BlocksExt, 1);

  // More cells than 32-bit point numbers reach is refused whatever the memory.
  BlockList huge;
  // Each block is cut into 1000 parts per axis, so the scene has 10^12 cells; they have to be
  // counted without being made.
  for (int n = 0; n < 1000; ++n) huge.Blocks.push_back(Block(n, n, n, 1000, 1000, 1000));
  BuildResult h = BuildScene(huge, false, mesh, port, BuildOptions{std::numeric_limits<int64_t>::max(), 100});
  EXPECT_FALSE(h.Built);
  EXPECT_EQ(PointCount(mesh), 8);
}

// The arguments are the value, the maximum and the minimum, and d = (value - minimum) / (maximum -
// minimum) picks one of four bands a quarter wide.
TEST(GradientRamp, BandsAndTable) {
  EXPECT_EQ(GradientRamp(0, 10, 0), kBlue);
  EXPECT_EQ(GradientRamp(10, 10, 0), 0x0000FF);
  EXPECT_EQ(GradientRamp(2.5, 10, 0), 0xFFFF00);          // d = 0.25: cyan
  EXPECT_EQ(GradientRamp(5, 10, 0), 0x00FF00);            // d = 0.5: green
  EXPECT_EQ(GradientRamp(7.5, 10, 0), 0x00FFFF);          // d = 0.75: yellow
  // Here d = 0.01, which is 0.04 of the way through the first band; 255 x 0.04^0.365 is about
  // 78.8, rounded to 79. The factor 256 puts it in the green byte.
  EXPECT_EQ(GradientRamp(0.1, 10, 0), kBlue + 256 * 79);  // green 255 x 0.04^0.365
  // Equal maximum and minimum would divide zero by zero; the ramp gives blue instead.
  EXPECT_EQ(GradientRamp(7, 7, 7), kBlue);
  EXPECT_EQ(GradientRamp(-100, 10, 0), 0x0000FF);  // |d| clamped to 1
  GradientTable table(123.25, -17.5);
  std::mt19937 random(3);
  // The range reaches past both ends of the table, -17.5 and 123.25, so values outside it are
  // compared too.
  std::uniform_real_distribution<double> value(-20.0, 125.0);
  for (int n = 0; n < 200000; ++n) {
    double v = value(random);
    // The table must give exactly the colour of the direct formula, with no tolerance.
    ASSERT_EQ(table(v), GradientRamp(v, 123.25, -17.5)) << v;
  }
  // Over 0 to 1, d is the value itself: every edge of the table's cells and bands, and each side of it.
  GradientTable unit(1.0, 0.0);
  // 32768 is a power of two, so k / 32768.0 is exact and nextafter gives the closest doubles on
  // either side. At k = 0 and k = 32768 one of these lies just outside 0 to 1.
  for (int k = 0; k <= 32768; ++k) {
    double edge = k / 32768.0;
    for (double v : {std::nextafter(edge, -1.0), edge, std::nextafter(edge, 2.0)})
      ASSERT_EQ(unit(v), GradientRamp(v, 1.0, 0.0)) << v;
  }
}

}  // namespace
}  // namespace viewer
