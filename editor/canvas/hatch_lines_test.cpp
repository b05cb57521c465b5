#include "editor/canvas/hatch_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace editor {
namespace {

const std::vector<SurfacePoint> kSquare{{0, 0}, {20, 0}, {20, 20}, {0, 20}};

TEST(HatchLines, EachStyleGivesItsFamiliesOfLinesThroughTheOrigin) {
  const struct {
    int32_t style;
    std::size_t segments;
  } cases[] = {
      // y = 8 and 16: lines along the edges (y = 0, y = 20 would be none) lie under the outline
      {kHatchHorizontal, 2},       {kHatchVertical, 2}, {kHatchCross, 4},
      {kHatchForwardDiagonal, 5},   // x - y = -16, -8, 0, 8, 16
      {kHatchBackwardDiagonal, 4},  // x + y = 8, 16, 24, 32 (0 and 40 would touch a corner only)
      {kHatchDiagonalCross, 9},    {kFillSolid, 0},     {7, 0},
  };
  for (const auto& c : cases) {
    const std::vector<HatchSegment> lines = HatchSegments(kSquare, c.style, 8);
    EXPECT_EQ(lines.size(), c.segments) << "style " << c.style;
    for (const HatchSegment& s : lines) {
      for (const SurfacePoint& p : {s.From, s.To}) {
        EXPECT_GE(p.x, -1e-9);
        EXPECT_LE(p.x, 20 + 1e-9);
        EXPECT_GE(p.y, -1e-9);
        EXPECT_LE(p.y, 20 + 1e-9);
      }
    }
  }
  const std::vector<HatchSegment> rows = HatchSegments(kSquare, kHatchHorizontal, 8);
  EXPECT_EQ(rows[0], (HatchSegment{{0, 8}, {20, 8}}));
  const std::vector<HatchSegment> diagonals = HatchSegments(kSquare, kHatchForwardDiagonal, 8);
  EXPECT_EQ(diagonals[2], (HatchSegment{{0, 0}, {20, 20}}));  // x - y = 0 runs corner to corner
}

TEST(HatchLines, LinesStopAtTheShapesOutlineAndAlignToTheOriginNotTheShape) {
  // A turned square (a diamond) centred at (100, 100): each horizontal line spans the diamond's width
  // at its height.
  const std::vector<SurfacePoint> diamond{{100, 80}, {120, 100}, {100, 120}, {80, 100}};
  const std::vector<HatchSegment> lines = HatchSegments(diamond, kHatchHorizontal, 8);
  ASSERT_EQ(lines.size(), 4u);  // y = 88, 96, 104, 112; the corners at 80 and 120 give no length
  for (const HatchSegment& s : lines) {
    EXPECT_EQ(std::fmod(s.From.y, 8), 0);
    const double half = 20 - std::abs(s.From.y - 100);
    EXPECT_NEAR(s.From.x, 100 - half, 1e-9);
    EXPECT_NEAR(s.To.x, 100 + half, 1e-9);
  }
  // A shape with a notch: a line crossing it is cut in two.
  const std::vector<SurfacePoint> notched{{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
  const std::vector<HatchSegment> cut = HatchSegments(notched, kHatchHorizontal, 16);
  ASSERT_EQ(cut.size(), 2u);  // y = 16, in two
  EXPECT_EQ(cut[0], (HatchSegment{{0, 16}, {10, 16}}));
  EXPECT_EQ(cut[1], (HatchSegment{{20, 16}, {30, 16}}));
}

TEST(HatchLines, RefusesWhatCannotBeAHatch) {
  EXPECT_TRUE(HatchSegments(kSquare, kHatchCross, 0).empty());
  EXPECT_TRUE(HatchSegments(kSquare, kHatchCross, -8).empty());
  EXPECT_TRUE(HatchSegments(kSquare, kHatchCross, std::nan("")).empty());
  EXPECT_TRUE(HatchSegments(std::vector<SurfacePoint>{{0, 0}, {5, 5}}, kHatchCross, 8).empty());
  // A shape millions of pitches across gets no hatch rather than millions of lines.
  const std::vector<SurfacePoint> huge{{0, 0}, {1e9, 0}, {1e9, 1e9}, {0, 1e9}};
  EXPECT_TRUE(HatchSegments(huge, kHatchHorizontal, 8, 1000).empty());
  EXPECT_EQ(HatchSegments(huge, kHatchHorizontal, 1e7, 1000).size(), 99u);  // y = 1e7 ... 99e7
}

TEST(HatchLines, OutlinesLieOnTheirShapes) {
  for (const SurfacePoint& p : EllipseOutline(0, 0, 40, 20, 64)) {
    const double u = (p.x - 20) / 20, v = (p.y - 10) / 10;
    EXPECT_NEAR(u * u + v * v, 1, 1e-9);
  }
  const std::vector<SurfacePoint> square = RoundedBoxOutline(10, 10, 0, 0, 0, 0);
  EXPECT_EQ(square, (std::vector<SurfacePoint>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  const std::vector<SurfacePoint> rounded = RoundedBoxOutline(0, 0, 100, 40, 8, 8, 4);
  ASSERT_EQ(rounded.size(), 20u);
  for (const SurfacePoint& p : rounded) {
    EXPECT_TRUE(p.x >= -1e-9 && p.x <= 100 + 1e-9 && p.y >= -1e-9 && p.y <= 40 + 1e-9);
  }
  EXPECT_NEAR(rounded.front().x, 96, 1e-9);  // the top-right corner's arc starts 4 in from the side
  EXPECT_NEAR(rounded.front().y, 0, 1e-9);
}

}  // namespace
}  // namespace editor
