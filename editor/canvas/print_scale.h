#pragma once
// Printing to scale: the scales the print commands offer, where the drawing and the title block go on
// a page, and how a drawing larger than one page is cut into pages that overlap, so that they can be
// laid edge to edge and taped together. Lengths here are millimetres on paper.

#include <cstdint>
#include <span>
#include <string>

namespace editor {

struct PrintScale {
  const char* Label;    // the menu entry and the title block's text: "1:50", "1/4\" = 1'"
  double PaperPerReal;  // a length on paper over the real length it stands for; 0 for fit to page
};

// Index 0 is "Fit to Page": the canvas picture scaled to one page, as Print always did. Then 1:20,
// 1:25, 1:50, 1:100, 1/4" = 1' and 1/8" = 1'.
std::span<const PrintScale> PrintScales();
inline constexpr int32_t kFitToPage = 0;

// The scale of index, or nullptr for fit to page and for an index outside the table.
const PrintScale* FixedPrintScale(int32_t index);

// Millimetres in a foot.
inline constexpr double kMmPerFoot = 304.8;

// The parts of a page's printable area (its top-left corner at (0, 0)).
struct PaperRect {
  double X = 0, Y = 0, Width = 0, Height = 0;
  bool operator==(const PaperRect&) const = default;
};

// The drawing fills the printable area above the title block, which runs along its bottom edge.
inline constexpr double kTitleBlockMm = 15;
inline constexpr double kTitleGapMm = 3;  // between the drawing and the title block
struct PageAreas {
  PaperRect Drawing;
  PaperRect TitleBlock;
};
PageAreas ScalePageAreas(double printableWidth, double printableHeight);

// Neighbouring pages of a tiled print show the same strip of this width along their common edge.
inline constexpr double kTileOverlapMm = 10;

// How a drawing is cut into pages: Columns x Rows tiles of the drawing area, read row by row; tile
// (c, r) shows the drawing from (c x StepX, r x StepY), neighbours overlapping by the overlap.
struct TilePlan {
  int64_t Columns = 0;
  int64_t Rows = 0;
  double StepX = 0;
  double StepY = 0;
  int64_t Pages() const { return Columns * Rows; }
  bool operator==(const TilePlan&) const = default;
};

// The tiles for a drawing of drawingWidth x drawingHeight on drawing areas of areaWidth x areaHeight:
// along each direction one tile when the drawing fits, otherwise ceil((D - overlap) / (A - overlap)).
// A drawing of no size takes one page. No tiles (0 x 0) when an area is not larger than the overlap or
// a size is not a finite number; counts beyond 2^31 are held there.
TilePlan PlanTiles(double drawingWidth, double drawingHeight, double areaWidth, double areaHeight, double overlap);

// The part of the drawing that tile (column, row) shows, in drawing millimetres: cut at the
// drawing's right and bottom edges.
PaperRect TileOfDrawing(const TilePlan& plan, double drawingWidth, double drawingHeight, double areaWidth,
                        double areaHeight, int64_t column, int64_t row);

// The scale bar's length for a scale: the longest round length that is at most maxPaperMm long on
// paper (the shortest when even that is longer), into how many parts it is divided and its end label.
// In feet and inches (units other than kUnitsMetric) 1, 2, 5, 10, 20, 25, 50, 100 ... 1000 feet,
// labelled "10'"; in metric 0.5, 1, 2, 5, 10, 20, 25, 50 ... 500 metres, labelled "2 m".
struct ScaleBar {
  double Feet = 0;  // the real length, in feet whatever the units
  int32_t Parts = 0;
  std::string Label;
  bool operator==(const ScaleBar&) const = default;
};
ScaleBar ChooseScaleBar(double paperPerReal, double maxPaperMm, int32_t units);

}  // namespace editor
