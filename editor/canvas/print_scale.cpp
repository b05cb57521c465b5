#include "editor/canvas/print_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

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

constexpr int64_t kMostTiles = std::numeric_limits<int32_t>::max();

// Tiles along one direction.
int64_t TilesAlong(double drawing, double area, double overlap) {
  if (!std::isfinite(drawing) || !std::isfinite(area) || !std::isfinite(overlap) || area <= overlap) return 0;
  if (drawing <= area) return 1;
  // A drawing that just fits n tiles must not be given n + 1 by a rounding error in the quotient.
  const double tiles = std::ceil((drawing - overlap) / (area - overlap) - 1e-9);
  return tiles >= static_cast<double>(kMostTiles) ? kMostTiles : static_cast<int64_t>(tiles);
}

struct BarChoice {
  double Feet;
  int32_t Parts;
};
constexpr std::array kBars{
    BarChoice{1, 4},   BarChoice{2, 4},   BarChoice{5, 5},   BarChoice{10, 5},  BarChoice{20, 4},
    BarChoice{25, 5},  BarChoice{50, 5},  BarChoice{100, 4}, BarChoice{200, 4}, BarChoice{250, 5},
    BarChoice{500, 5}, BarChoice{1000, 4},
};

}  // namespace

std::span<const PrintScale> PrintScales() { return kScales; }

const PrintScale* FixedPrintScale(int32_t index) {
  if (index <= kFitToPage || index >= static_cast<int32_t>(kScales.size())) return nullptr;
  return &kScales[static_cast<std::size_t>(index)];
}

PageAreas ScalePageAreas(double printableWidth, double printableHeight) {
  PageAreas areas;
  const double drawing = std::max(0.0, printableHeight - kTitleBlockMm - kTitleGapMm);
  areas.Drawing = {0, 0, std::max(0.0, printableWidth), drawing};
  areas.TitleBlock = {0, std::max(0.0, printableHeight - kTitleBlockMm), std::max(0.0, printableWidth),
                      std::min(kTitleBlockMm, std::max(0.0, printableHeight))};
  return areas;
}

TilePlan PlanTiles(double drawingWidth, double drawingHeight, double areaWidth, double areaHeight, double overlap) {
  TilePlan plan;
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
  tile.Width = std::clamp(drawingWidth - tile.X, 0.0, areaWidth);
  tile.Height = std::clamp(drawingHeight - tile.Y, 0.0, areaHeight);
  return tile;
}

ScaleBar ChooseScaleBar(double paperPerReal, double maxPaperMm) {
  BarChoice chosen = kBars.front();
  for (const BarChoice& bar : kBars)
    if (bar.Feet * kMmPerFoot * paperPerReal <= maxPaperMm) chosen = bar;
  return {chosen.Feet, chosen.Parts};
}

}  // namespace editor
