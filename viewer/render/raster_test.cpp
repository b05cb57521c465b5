/*
 * Draws shapes into small frames and checks them by counting pixels of one ink colour, reading
 * single pixels or comparing whole buffers. The earlier cases take their expected numbers from the
 * geometry, such as 100 pixels for a 10 x 10 square. The last two instead draw the same picture by
 * two routes, bands against the whole frame and the combined surface call against fill plus
 * outline, and demand equal buffers. The tests share only the constants and counting helpers, so
 * they can run in any order.
 */
#include "viewer/render/raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace viewer {
namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kInk = 0xFFFFFFFFu;

int CountInk(const common::PixelImage& frame) {
  int count = 0;
  for (uint32_t p : frame.Pixels) count += p == kInk;
  return count;
}

// Width of the widest row and height of the inked area.
std::pair<int, int> InkExtent(const common::PixelImage& frame) {
  // Counts ink pixels per row, not the span between the outermost ones, so a hole in a shape would
  // make its row narrower.
  int widest = 0, rows = 0;
  for (int32_t y = 0; y < frame.Height; ++y) {
    int width = 0;
    for (int32_t x = 0; x < frame.Width; ++x) width += frame.At(x, y) == kInk;
    widest = std::max(widest, width);
    rows += width > 0;
  }
  return {widest, rows};
}

TEST(Raster, ToPixelRoundsHalvesToEvenAndRefusesNonNumbers) {
  struct Case {
    float in;
    int32_t out;
  };
  // 1.5 and 2.5 both give 2, which tells halves-to-even from halves-up; the last two rows land on
  // the clamp.
  const Case cases[] = {{0.5f, 0},
                        {1.5f, 2},
                        {2.5f, 2},
                        {-0.5f, 0},
                        {-1.5f, -2},
                        {2.49f, 2},
                        {3.51f, 4},
                        {1e30f, kPixelLimit},
                        {-1e30f, -kPixelLimit}};
  for (const Case& c : cases) EXPECT_EQ(ToPixel(c.in, 0).X, c.out) << c.in;
  EXPECT_EQ(ToPixel(std::numeric_limits<float>::quiet_NaN(), 0).X, kNoPixel);
  // Either bad coordinate voids the whole point, and the marker sits in X, so X is checked even
  // though Y is the infinite one.
  EXPECT_EQ(ToPixel(0, std::numeric_limits<float>::infinity()).X, kNoPixel);
}

TEST(Raster, CircleIsTwiceItsRadiusAcross) {
  struct Case {
    int32_t radius;
    int across;
  };
  // Radius 1 at (20, 20) fills rows 19 and 20: each has room 4 - 1 = 3, so m = 1 and columns 19 to
  // 20. Radii below 1 return early, giving an extent of 0 by 0.
  const Case cases[] = {{1, 2}, {2, 4}, {5, 10}, {10, 20}, {0, 0}, {-3, 0}};
  for (const Case& c : cases) {
    common::PixelImage frame(40, 40, kBlack);
    FillCircle(frame, 20, 20, c.radius, kInk);
    EXPECT_EQ(InkExtent(frame), std::make_pair(c.across, c.across)) << "radius " << c.radius;
    if (c.radius == 1) {
      // The 2 x 2 square from (x - 1, y - 1).
      EXPECT_EQ(frame.At(19, 19), kInk);
      EXPECT_EQ(frame.At(20, 20), kInk);
      EXPECT_EQ(CountInk(frame), 4);
    }
  }
}

TEST(Raster, CirclesAreClippedAtEveryEdge) {
  common::PixelImage frame(10, 8, kBlack);
  FillCircle(frame, 0, 0, 4, kInk);
  FillCircle(frame, 10, 8, 4, kInk);
  // The row's right end, at most -97, is below the left end clamped to 0, so nothing is written.
  FillCircle(frame, -100, 4, 4, kInk);
  FillCircle(frame, 5, 4, 1 << 30, kInk);  // covers everything
  EXPECT_EQ(CountInk(frame), 80);
}

TEST(Raster, TrianglesSharingEdgesCoverEachPixelOnce) {
  // A fan around an inner point: every pixel of the hull is covered by exactly one triangle.
  const PixelPoint centre{13, 9};
  const std::vector<PixelPoint> rim = {{2, 1}, {11, 0}, {25, 3}, {27, 14}, {16, 19}, {4, 17}, {0, 8}};
  // Used as a grid of counters rather than colours, hence the start at 0 and not kBlack.
  common::PixelImage count(30, 22, 0);
  for (std::size_t i = 0; i < rim.size(); ++i) {
    common::PixelImage one(30, 22, kBlack);
    // Alternate the winding: the fill does not depend on it.
    if (i % 2 == 0) {
      FillTriangle(one, centre, rim[i], rim[(i + 1) % rim.size()], kInk);
    } else {
      FillTriangle(one, rim[(i + 1) % rim.size()], rim[i], centre, kInk);
    }
    for (std::size_t p = 0; p < one.Pixels.size(); ++p) count.Pixels[p] += one.Pixels[p] == kInk;
  }
  int covered = 0;
  for (uint32_t c : count.Pixels) {
    EXPECT_LE(c, 1u);
    covered += c == 1;
  }
  // The two halves of a square tile it exactly: 10 x 10 pixels, corners at whole pixels.
  common::PixelImage square(12, 12, 0);
  // The diagonal runs up in the first triangle, making it a left edge that owns its pixels, and
  // down in the second, which leaves them out: 55 + 45 = 100.
  for (const auto& [a, b, c] : {std::array{PixelPoint{1, 1}, PixelPoint{11, 1}, PixelPoint{11, 11}},
                                std::array{PixelPoint{1, 1}, PixelPoint{11, 11}, PixelPoint{1, 11}}}) {
    common::PixelImage one(12, 12, kBlack);
    FillTriangle(one, a, b, c, kInk);
    for (std::size_t p = 0; p < one.Pixels.size(); ++p) square.Pixels[p] += one.Pixels[p] == kInk;
  }
  int inSquare = 0;
  for (uint32_t c : square.Pixels) {
    EXPECT_LE(c, 1u);
    inSquare += c == 1;
  }
  EXPECT_EQ(inSquare, 100);
  // The rim encloses an area of 396, so 300 is a loose floor that catches a mostly empty fan
  // without fixing the exact count.
  EXPECT_GT(covered, 300);
}

TEST(Raster, DegenerateTrianglesFillNothingButTheirOutlineShows) {
  common::PixelImage frame(10, 10, kBlack);
  FillTriangle(frame, {1, 1}, {5, 5}, {8, 8}, kInk);
  FillTriangle(frame, {3, 3}, {3, 3}, {3, 3}, kInk);
  EXPECT_EQ(CountInk(frame), 0);
  DrawTriangleOutline(frame, {3, 3}, {3, 3}, {3, 3}, kInk);
  EXPECT_EQ(CountInk(frame), 1);
  EXPECT_EQ(frame.At(3, 3), kInk);
}

TEST(Raster, LinesRunUpToTheirEndAndOutlinesClose) {
  common::PixelImage frame(10, 10, kBlack);
  DrawLine(frame, {1, 1}, {6, 1}, kInk);
  EXPECT_EQ(CountInk(frame), 5);
  EXPECT_EQ(frame.At(6, 1), kBlack);
  common::PixelImage outline(10, 10, kBlack);
  DrawTriangleOutline(outline, {1, 1}, {8, 1}, {1, 8}, kInk);
  EXPECT_EQ(outline.At(1, 1), kInk);
  EXPECT_EQ(outline.At(8, 1), kInk);
  EXPECT_EQ(outline.At(1, 8), kInk);
  // Each edge takes 7 steps and omits its end, which the next edge sets as its start, so no corner
  // is counted twice.
  EXPECT_EQ(CountInk(outline), 7 + 7 + 7);
}

TEST(Raster, FarAwayCoordinatesAreClippedNotWalked) {
  common::PixelImage frame(20, 10, kBlack);
  // At 2^29 pixels long this exceeds the limit of 4 * (20 + 10) + 16 = 136, so it is cut to x = -1
  // to 20 before being walked.
  DrawLine(frame, {-kPixelLimit, 4}, {kPixelLimit, 4}, kInk);
  EXPECT_EQ(CountInk(frame), 20);
  DrawLine(frame, {-kPixelLimit, -kPixelLimit}, {-kPixelLimit + 5, kPixelLimit}, kInk);  // passes left of the frame
  EXPECT_EQ(CountInk(frame), 20);
  common::PixelImage filled(20, 10, kBlack);
  FillTriangle(filled, {-kPixelLimit, -kPixelLimit}, {kPixelLimit, -kPixelLimit}, {0, kPixelLimit}, kInk);
  EXPECT_EQ(CountInk(filled), 200);
}

TEST(Raster, ClippedBandsDrawExactlyTheWholeFrame) {
  // The third triangle fits the whole frame but no single band, so it compares unchecked edge
  // walks with clipped ones. The fourth has edges beyond the length limit of 196, whose cut must
  // depend on the frame and not the band.
  const std::vector<std::array<PixelPoint, 3>> triangles = {{{{-5, -3}, {17, 2}, {4, 30}}},
                                                            {{{2, 2}, {3, 27}, {-40, 9}}},
                                                            {{{1, 1}, {18, 24}, {18, 1}}},
                                                            {{{-300000, 5}, {300000, 7}, {10, 8}}}};
  common::PixelImage whole(20, 25, kBlack), banded(20, 25, kBlack);
  for (const auto& t : triangles) DrawSurfaceTriangle(whole, WholeFrame(whole), t[0], t[1], t[2], 0xFF00FF00u, kInk);
  for (int32_t top = 0; top < 25; top += 7) {
    const ClipRect band{0, top, 20, std::min(top + 7, 25)};
    // Triangles keep the same order within each band, because later ones paint over earlier ones.
    for (const auto& t : triangles) DrawSurfaceTriangle(banded, band, t[0], t[1], t[2], 0xFF00FF00u, kInk);
  }
  EXPECT_EQ(banded.Pixels, whole.Pixels);
}

// A surface is its fill with its outline over it, whatever shortcut draws it: every triangle with
// corners in a 6 x 6 frame, drawn whole and into a band of rows that cuts many of them.
TEST(Raster, SurfaceIsItsFillWithItsOutlineOverIt) {
  constexpr uint32_t kFill = 0xFF00FF00, kOutline = 0xFFFF0000, kPaper = 0xFF000000;
  common::PixelImage drawn(6, 6), expected(6, 6);
  for (const ClipRect clip : {ClipRect{0, 0, 6, 6}, ClipRect{0, 2, 6, 4}}) {
    // The six base-6 digits of i are the six coordinates, so the loop also meets both windings,
    // collinear corners and coinciding ones. For example, i = 259 gives a = b = (1, 1) and c = (0,
    // 0).
    for (int32_t i = 0; i < 36 * 36 * 36; ++i) {
      const PixelPoint a{i % 6, i / 6 % 6}, b{i / 36 % 6, i / 216 % 6}, c{i / 1296 % 6, i / 7776 % 6};
      FillFrame(drawn, kPaper);
      FillFrame(expected, kPaper);
      DrawSurfaceTriangle(drawn, clip, a, b, c, kFill, kOutline);
      FillTriangle(expected, clip, a, b, c, kFill);
      DrawTriangleOutline(expected, clip, a, b, c, kOutline);
      // ASSERT stops at the first differing triangle instead of reporting thousands.
      ASSERT_EQ(drawn.Pixels, expected.Pixels)
          << "corners (" << a.X << "," << a.Y << ") (" << b.X << "," << b.Y << ") (" << c.X << "," << c.Y
          << "), band rows " << clip.Y0 << "-" << clip.Y1;
    }
  }
}

}  // namespace
}  // namespace viewer
