#include "editor/canvas/print_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "editor/document/editor_settings.h"
#include "editor/document/unit_text.h"

namespace editor {
namespace {

TEST(PrintScale, TableStartsWithFitToPageAndHoldsTheFixedScales) {
  const auto scales = PrintScales();
  ASSERT_EQ(scales.size(), 7u);
  EXPECT_EQ(static_cast<int32_t>(scales.size()), kLastPrintScale + 1);  // the settings file's range
  EXPECT_STREQ(scales[0].Label, "Fit to Page");
  EXPECT_EQ(FixedPrintScale(kFitToPage), nullptr);
  EXPECT_EQ(FixedPrintScale(-1), nullptr);
  EXPECT_EQ(FixedPrintScale(7), nullptr);
  const struct {
    const char* label;
    double realPerPaper;
  } fixed[] = {{"1:20", 20}, {"1:25", 25}, {"1:50", 50}, {"1:100", 100}, {"1/4\" = 1'", 48}, {"1/8\" = 1'", 96}};
  for (int32_t i = 1; i <= 6; ++i) {
    const PrintScale* scale = FixedPrintScale(i);
    ASSERT_NE(scale, nullptr);
    EXPECT_STREQ(scale->Label, fixed[i - 1].label);
    EXPECT_DOUBLE_EQ(1 / scale->PaperPerReal, fixed[i - 1].realPerPaper) << scale->Label;
  }
  // 10 ft at 1:50 is 60.96 mm on paper.
  EXPECT_NEAR(10 * kMmPerFoot * FixedPrintScale(3)->PaperPerReal, 60.96, 1e-9);
}

TEST(PrintScale, TilesTable) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    double drawingW, drawingH, areaW, areaH, overlap;
    int64_t columns, rows;
  } cases[] = {
      {"fits one page", 200, 100, 277, 172, 10, 1, 1},
      {"exactly the area", 277, 172, 277, 172, 10, 1, 1},
      {"a hair wider than the area", 277.01, 172, 277, 172, 10, 2, 1},
      // 40 ft x 30 ft at 1:20 with a 5 mm margin: 619.6 x 467.2 mm on A4 landscape less the title block.
      {"40 ft at 1:20 on A4", 619.6, 467.2, 277, 172, 10, 3, 3},
      // Two tiles cover 2A - overlap exactly: no third for a rounding error.
      {"two tiles exactly", 2 * 277.0 - 10, 172, 277, 172, 10, 2, 1},
      {"just over two tiles", 2 * 277.0 - 10 + 0.001, 172, 277, 172, 10, 3, 1},
      {"no drawing", 0, 0, 277, 172, 10, 1, 1},
      {"negative size counts as none", -5, -5, 277, 172, 10, 1, 1},
      {"no overlap", 300, 100, 100, 100, 0, 3, 1},
      {"area not larger than the overlap", 300, 100, 10, 100, 10, 0, 0},
      {"no area", 300, 100, 0, 0, 10, 0, 0},
      {"infinite drawing", inf, 100, 277, 172, 10, 0, 0},
      {"NaN area", 100, 100, std::nan(""), 172, 10, 0, 0},
      {"counts held at 2^31 - 1", 1e300, 100, 277, 172, 10, std::numeric_limits<int32_t>::max(), 1},
  };
  for (const auto& c : cases) {
    const TilePlan plan = PlanTiles(c.drawingW, c.drawingH, c.areaW, c.areaH, c.overlap);
    EXPECT_EQ(plan.Columns, c.columns) << c.name;
    EXPECT_EQ(plan.Rows, c.rows) << c.name;
    if (c.columns > 0) {
      EXPECT_DOUBLE_EQ(plan.StepX, c.areaW - c.overlap) << c.name;
      EXPECT_DOUBLE_EQ(plan.StepY, c.areaH - c.overlap) << c.name;
    }
  }
}

TEST(PrintScale, TilesCoverTheDrawingWithOverlapsAndStopAtItsEdges) {
  const double w = 619.6, h = 467.2, aw = 277, ah = 172;
  const TilePlan plan = PlanTiles(w, h, aw, ah, kTileOverlapMm);
  ASSERT_EQ(plan.Pages(), 9);
  EXPECT_EQ(TileOfDrawing(plan, w, h, aw, ah, 0, 0), (PaperRect{0, 0, aw, ah}));
  EXPECT_EQ(TileOfDrawing(plan, w, h, aw, ah, 1, 1), (PaperRect{267, 162, aw, ah}));
  // The last column and row are cut at the drawing's edges.
  const PaperRect last = TileOfDrawing(plan, w, h, aw, ah, 2, 2);
  EXPECT_DOUBLE_EQ(last.X, 534);
  EXPECT_NEAR(last.Width, w - 534, 1e-9);
  EXPECT_NEAR(last.Y + last.Height, h, 1e-9);
  // Each tile starts before its left neighbour ends: they share the overlap.
  for (int64_t c = 1; c < plan.Columns; ++c) {
    const PaperRect left = TileOfDrawing(plan, w, h, aw, ah, c - 1, 0);
    const PaperRect right = TileOfDrawing(plan, w, h, aw, ah, c, 0);
    EXPECT_DOUBLE_EQ(left.X + left.Width - right.X, kTileOverlapMm);
  }
}

TEST(PrintScale, PageAreasPutTheTitleBlockAlongTheBottom) {
  const PageAreas areas = ScalePageAreas(277, 190);
  EXPECT_EQ(areas.Drawing, (PaperRect{0, 0, 277, 190 - kTitleBlockMm - kTitleGapMm}));
  EXPECT_EQ(areas.TitleBlock, (PaperRect{0, 190 - kTitleBlockMm, 277, kTitleBlockMm}));
  const PageAreas tiny = ScalePageAreas(50, 10);
  EXPECT_EQ(tiny.Drawing.Height, 0);
  EXPECT_EQ(tiny.TitleBlock, (PaperRect{0, 0, 50, 10}));
}

TEST(PrintScale, ScaleBarIsTheLongestRoundLengthThatFits) {
  constexpr int32_t feet = kUnitsFeetInches, metric = kUnitsMetric;
  const struct {
    double paperPerReal;
    int32_t units;
    double length;  // in the bar's unit
    int32_t parts;
    const char* label;
  } cases[] = {
      {1.0 / 20, feet, 5, 5, "5'"},     // 76.2 mm; 10 ft would be 152.4
      {1.0 / 25, feet, 5, 5, "5'"},     // 60.96 mm
      {1.0 / 50, feet, 10, 5, "10'"},   // 60.96 mm; 20 ft would be 121.92
      {1.0 / 100, feet, 25, 5, "25'"},  // 76.2 mm
      {1.0 / 48, feet, 10, 5, "10'"},   // 63.5 mm
      {1.0 / 96, feet, 25, 5, "25'"},   // 79.375 mm
      {1.0, feet, 1, 4, "1'"},          // even 1 ft is longer than the bar may be: 1 ft
      {1.0 / 100000, feet, 1000, 4, "1000'"},
      {1.0 / 20, metric, 1, 4, "1 m"},   // 50 mm; 2 m would be 100
      {1.0 / 25, metric, 2, 4, "2 m"},   // 80 mm exactly
      {1.0 / 50, metric, 2, 4, "2 m"},   // 40 mm; 5 m would be 100
      {1.0 / 100, metric, 5, 5, "5 m"},  // 50 mm
      {1.0 / 48, metric, 2, 4, "2 m"},   // 41.7 mm
      {1.0 / 96, metric, 5, 5, "5 m"},   // 52.1 mm
      {1.0, metric, 0.5, 5, "0.5 m"},    // even half a metre is longer: half a metre
      {1.0 / 100000, metric, 500, 5, "500 m"},
  };
  for (const auto& c : cases) {
    const ScaleBar bar = ChooseScaleBar(c.paperPerReal, 80, c.units);
    const double feetPerLength = c.units == metric ? 1 / kMetresPerFoot : 1;
    const std::string name = std::to_string(1 / c.paperPerReal) + (c.units == metric ? " metric" : " feet");
    EXPECT_NEAR(bar.Feet, c.length * feetPerLength, 1e-9) << name;
    EXPECT_EQ(bar.Parts, c.parts) << name;
    EXPECT_EQ(bar.Label, c.label) << name;
    if (c.paperPerReal < 1) {
      EXPECT_LE(bar.Feet * kMmPerFoot * c.paperPerReal, 80 + 1e-9) << name;
    }
  }
}

}  // namespace
}  // namespace editor
