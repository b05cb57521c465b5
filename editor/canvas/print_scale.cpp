/*
 * Holds the table of print scales and does the arithmetic of a scaled print: dividing a page,
 * cutting a drawing into overlapping tiles, choosing a scale bar. The functions read constant
 * tables and their arguments and share no other state. PlanTiles comes before TileOfDrawing, which
 * places a tile by the plan's steps and needs the same drawing and area sizes that the plan was
 * made from.
 */
#include "editor/canvas/print_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "editor/document/unit_text.h"

namespace editor {
namespace {

constexpr std::array kScales{
    PrintScale{"Fit to Page", 0},
    PrintScale{"1:20", 1.0 / 20},
    PrintScale{"1:25", 1.0 / 25},
    PrintScale{"1:50", 1.0 / 50},
    PrintScale{"1:100", 1.0 / 100},
    PrintScale{"1/4\" = 1'", 0.25 / 12},   // a quarter inch on paper for every foot: 1:48
    PrintScale{"1/8\" = 1'", 0.125 / 12},  // 1:96
};

// Holding each count at 2^31 - 1 keeps Columns * Rows within int64_t in TilePlan::Pages().
constexpr int64_t kMostTiles = std::numeric_limits<int32_t>::max();

// Tiles along one direction.
int64_t TilesAlong(double drawing, double area, double overlap) {
  // An area no larger than the overlap leaves no positive step to divide by.
  if (!std::isfinite(drawing) || !std::isfinite(area) || !std::isfinite(overlap) || area <= overlap) return 0;
  // Also needed for drawings smaller than the overlap: 5 mm with an overlap of 10 would give a
  // negative quotient and no tile.
  if (drawing <= area) return 1;
  // A drawing that just fits n tiles must not be given n + 1 by a rounding error in the quotient.
  const double tiles = std::ceil((drawing - overlap) / (area - overlap) - 1e-9);
  // Compared before the cast, since a double such as 1e300 does not fit an int64_t.
  return tiles >= static_cast<double>(kMostTiles) ? kMostTiles : static_cast<int64_t>(tiles);
}

struct BarChoice {
  double Length;  // in the bar's unit
  int32_t Parts;
  const char* Label;
};
// Both bar tables must stay in ascending order, because LongestBarThatFits keeps the last entry
// that fits.
constexpr std::array kFootBars{
    BarChoice{1, 4, "1'"},     BarChoice{2, 4, "2'"},     BarChoice{5, 5, "5'"},     BarChoice{10, 5, "10'"},
    BarChoice{20, 4, "20'"},   BarChoice{25, 5, "25'"},   BarChoice{50, 5, "50'"},   BarChoice{100, 4, "100'"},
    BarChoice{200, 4, "200'"}, BarChoice{250, 5, "250'"}, BarChoice{500, 5, "500'"}, BarChoice{1000, 4, "1000'"},
};
constexpr std::array kMetreBars{
    BarChoice{0.5, 5, "0.5 m"}, BarChoice{1, 4, "1 m"},     BarChoice{2, 4, "2 m"},     BarChoice{5, 5, "5 m"},
    BarChoice{10, 5, "10 m"},   BarChoice{20, 4, "20 m"},   BarChoice{25, 5, "25 m"},   BarChoice{50, 5, "50 m"},
    BarChoice{100, 4, "100 m"}, BarChoice{200, 4, "200 m"}, BarChoice{250, 5, "250 m"}, BarChoice{500, 5, "500 m"},
};

ScaleBar LongestBarThatFits(std::span<const BarChoice> bars, double feetPerLength, double paperPerReal,
                            double maxPaperMm) {
  // Starting from the shortest bar gives a result even when none fits, so bars must not be empty.
  const BarChoice* chosen = &bars.front();
  // A bar of just the longest length (2 m at 1:25 is 80 mm) must not be refused for a rounding error.
  for (const BarChoice& bar : bars)
    if (bar.Length * feetPerLength * kMmPerFoot * paperPerReal <= maxPaperMm * (1 + 1e-12)) chosen = &bar;
  return {chosen->Length * feetPerLength, chosen->Parts, chosen->Label};
}

}  // namespace

std::span<const PrintScale> PrintScales() { return kScales; }

const PrintScale* FixedPrintScale(int32_t index) {
  if (index <= kFitToPage || index >= static_cast<int32_t>(kScales.size())) return nullptr;
  return &kScales[static_cast<std::size_t>(index)];
}

PageAreas ScalePageAreas(double printableWidth, double printableHeight) {
  PageAreas areas;
  // A page 190 mm high leaves 190 - 15 - 3 = 172 mm; one of 18 mm or less leaves 0, for which
  // PlanTiles gives no tiles.
  const double drawing = std::max(0.0, printableHeight - kTitleBlockMm - kTitleGapMm);
  areas.Drawing = {0, 0, std::max(0.0, printableWidth), drawing};
  areas.TitleBlock = {0, std::max(0.0, printableHeight - kTitleBlockMm), std::max(0.0, printableWidth),
                      std::min(kTitleBlockMm, std::max(0.0, printableHeight))};
  return areas;
}

TilePlan PlanTiles(double drawingWidth, double drawingHeight, double areaWidth, double areaHeight, double overlap) {
  TilePlan plan;
  // With the size as its first argument std::max passes a NaN on, so TilesAlong refuses it instead
  // of seeing 0.
  plan.Columns = TilesAlong(std::max(drawingWidth, 0.0), areaWidth, overlap);
  plan.Rows = TilesAlong(std::max(drawingHeight, 0.0), areaHeight, overlap);
  if (plan.Columns == 0 || plan.Rows == 0) return {};
  plan.StepX = areaWidth - overlap;
  plan.StepY = areaHeight - overlap;
  return plan;
}

PaperRect TileOfDrawing(const TilePlan& plan, double drawingWidth, double drawingHeight, double areaWidth,
                        double areaHeight, int64_t column, int64_t row) {
  PaperRect tile;
  tile.X = static_cast<double>(column) * plan.StepX;
  tile.Y = static_cast<double>(row) * plan.StepY;
  // With a step of 267, column 2 of a drawing 619.6 mm wide starts at 534 and is 85.6 wide.
  tile.Width = std::clamp(drawingWidth - tile.X, 0.0, areaWidth);
  tile.Height = std::clamp(drawingHeight - tile.Y, 0.0, areaHeight);
  return tile;
}

ScaleBar ChooseScaleBar(double paperPerReal, double maxPaperMm, int32_t units) {
  if (units == kUnitsMetric) return LongestBarThatFits(kMetreBars, 1 / kMetresPerFoot, paperPerReal, maxPaperMm);
  return LongestBarThatFits(kFootBars, 1, paperPerReal, maxPaperMm);
}

}  // namespace editor
