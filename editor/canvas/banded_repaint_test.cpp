#include "editor/canvas/banded_repaint.h"

#include <gtest/gtest.h>

#include <vector>

namespace editor {
namespace {

bool Holds(const PixelRect& r, int32_t x, int32_t y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

// Over a small area, every pixel covered by some rectangle and inside the area is covered by exactly
// one of the disjoint rectangles, and no other pixel is.
TEST(DisjointRects, CoverTheSamePixelsOnce) {
  const PixelRect area{2, 3, 40, 30};
  const std::vector<std::vector<PixelRect>> cases{
      {},
      {{5, 5, 20, 20}},
      {{5, 5, 20, 20}, {10, 10, 30, 25}},
      {{0, 0, 50, 50}},
      {{5, 5, 20, 20}, {5, 5, 20, 20}, {19, 5, 25, 20}},
      {{1, 1, 3, 60}, {-5, 28, 80, 35}, {10, 10, 11, 11}, {12, 10, 14, 11}},
      {{5, 5, 5, 20}, {30, 8, 35, 8}},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const std::vector<PixelRect> out = DisjointRects(cases[c], area);
    for (int32_t y = 0; y < 45; ++y) {
      for (int32_t x = 0; x < 55; ++x) {
        bool wanted = false;
        for (const PixelRect& r : cases[c]) wanted = wanted || (Holds(r, x, y) && Holds(area, x, y));
        int covered = 0;
        for (const PixelRect& r : out) covered += Holds(r, x, y) ? 1 : 0;
        ASSERT_EQ(covered, wanted ? 1 : 0) << "case " << c << " at " << x << ", " << y;
      }
    }
    for (const PixelRect& r : out) EXPECT_FALSE(r.Empty()) << "case " << c;
  }
}

// Rows with the same runs of columns make one rectangle.
TEST(DisjointRects, JoinRowsOfEqualRuns) {
  const std::vector<PixelRect> rects{{0, 0, 10, 10}, {0, 5, 10, 20}};
  const std::vector<PixelRect> out = DisjointRects(rects, {0, 0, 100, 100});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], (PixelRect{0, 0, 10, 20}));
}

}  // namespace
}  // namespace editor
