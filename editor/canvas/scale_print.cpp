/*
 * Prints a layout at a fixed scale, cut into as many pages as it needs. PrintLayoutToScale first
 * makes a plan from the printer's printable size, then walks the tiles row by row and draws each
 * wanted page in up to two passes: the layout in canvas units, then the marks and title block in
 * tenths of a millimetre. Refusals come out of the planning, before a page is touched, so the page
 * drawing relies on having a fixed scale, a document and settings. The plan stays the same from
 * page to page; column and row decide what differs.
 */
#include "editor/canvas/scale_print.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "editor/canvas/item_painting.h"
#include "editor/canvas/print_layout.h"
#include "editor/document/measures.h"
#include "editor/document/unit_text.h"

namespace editor {
namespace {

constexpr int32_t kBlack = 0;
constexpr int32_t kWhite = 16777215;

// The page's furniture (title block, scale bar, marks) is drawn in tenths of a millimetre.
constexpr double kFurnitureMm = 0.1;
constexpr double Units(double mm) { return mm / kFurnitureMm; }

constexpr double kMarkMm = 4;          // the overlap marks' length
constexpr double kScaleBarMaxMm = 80;  // the longest scale bar
constexpr double kScaleBarHeightMm = 2;

// The floor the layout's boxes and circles cover, square feet, each item at its own ScaleFactor.
double ItemsArea(const LayoutDocument& doc) {
  // Items count from 1, so slot 0 is left out. Floor under two overlapping items is counted for
  // both.
  double area = 0;
  const int32_t last = LastPaintedItem(doc);
  for (int32_t i = 1; i <= last; ++i) area += ItemArea(doc.Items[static_cast<std::size_t>(i)]);
  return area;
}

std::string PlainNumber(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

void WriteAt(Surface& surface, double x, double y, const std::string& text) {
  surface.MoveTo(x, y);
  surface.Text(text);
}

void WriteRightAligned(Surface& surface, double right, double y, const std::string& text) {
  WriteAt(surface, right - surface.MeasureText(text).Width, y, text);
}

// The title block along the bottom of the page: the rule above it, the layout's lines at the left,
// the page number and the scale bar at the right.
void DrawTitleBlock(Surface& page, const ScalePrintInput& input, const ScalePrintPlan& plan, int64_t column,
                    int64_t row) {
  const PaperRect& block = plan.Areas.TitleBlock;
  const double left = Units(block.X), right = Units(block.X + block.Width);
  const double top = Units(block.Y);
  page.SetPenStyle(PenStyle::Solid);
  page.SetMixMode(MixMode::Copy);
  page.SetPenWidth(2);
  page.Line(left, top, right, top, kBlack);
  // The font is set before LineHeight and MeasureText are asked, as the line step, the right
  // alignment and the bar's place are built from their answers.
  page.SetFont(SurfaceFont::Normal);
  page.SetForeground(kBlack);
  page.SetBackground(kTransparent);
  const double line = page.LineHeight();
  const double textTop = top + Units(1);
  const std::vector<std::string> lines = TitleBlockLines(input);
  for (std::size_t i = 0; i < lines.size(); ++i) WriteAt(page, left, textTop + line * static_cast<double>(i), lines[i]);
  WriteRightAligned(page, right, textTop, PageNumberText(plan.Tiles, column, row));

  // The scale bar: its parts alternately black and white, "0" under its start, its length under its end.
  const PrintScale* scale = FixedPrintScale(input.Scale);
  const ScaleBar bar = ChooseScaleBar(scale->PaperPerReal, kScaleBarMaxMm, input.Settings->Units);
  // 10 ft at 1:50 is 3048 / 50 = 60.96 mm on paper, or 609.6 units.
  const double length = Units(bar.Feet * kMmPerFoot * scale->PaperPerReal);
  const std::string& endLabel = bar.Label;
  // The end label is centred under the bar's end, so the bar stops half a label short of the right
  // edge to leave room for it.
  const double barRight = right - page.MeasureText(endLabel).Width / 2;
  const double barLeft = barRight - length;
  const double barTop = textTop + line + Units(1);
  const double barBottom = barTop + Units(kScaleBarHeightMm);
  page.SetPenWidth(1);
  for (int32_t part = 0; part < bar.Parts; ++part) {
    // Both edges are worked out from the whole length, not by adding up a step, so a part ends at
    // exactly the value where the next begins and no gap opens between them.
    const double x1 = barLeft + length * part / bar.Parts;
    const double x2 = barLeft + length * (part + 1) / bar.Parts;
    page.Box(x1, barTop, x2, barBottom, kBlack, 0, part % 2 == 0 ? kBlack : kWhite, kFillSolid);
  }
  const double labelTop = barBottom + Units(0.5);
  WriteAt(page, barLeft - page.MeasureText("0").Width / 2, labelTop, "0");
  WriteAt(page, barRight - page.MeasureText(endLabel).Width / 2, labelTop, endLabel);
}

// Short marks at the drawing area's edges where the neighbouring pages' parts of the drawing begin.
void DrawOverlapMarks(Surface& page, const ScalePrintPlan& plan, int64_t column, int64_t row) {
  const PaperRect& area = plan.Areas.Drawing;
  const double left = Units(area.X), top = Units(area.Y);
  const double right = Units(area.X + area.Width), bottom = Units(area.Y + area.Height);
  const double mark = Units(kMarkMm);
  page.SetPenStyle(PenStyle::Solid);
  page.SetMixMode(MixMode::Copy);
  page.SetPenWidth(2);
  auto vertical = [&](double x) {
    page.Line(x, top, x, top + mark, kBlack);
    page.Line(x, bottom - mark, x, bottom, kBlack);
  };
  auto horizontal = [&](double y) {
    page.Line(left, y, left + mark, y, kBlack);
    page.Line(right - mark, y, right, y, kBlack);
  };
  // On an area 277 mm wide the left neighbour's part ends 10 mm in and the right neighbour's
  // begins at StepX, 267 mm in. The marks match the drawing only because a print of several pages
  // has no centring offset.
  if (column > 0) vertical(left + Units(kTileOverlapMm));
  if (column + 1 < plan.Tiles.Columns) vertical(left + Units(plan.Tiles.StepX));
  if (row > 0) horizontal(top + Units(kTileOverlapMm));
  if (row + 1 < plan.Tiles.Rows) horizontal(top + Units(plan.Tiles.StepY));
}

VectorMapping FurnitureMapping(const PagePrinter& printer) {
  return PaperStyleMapping({0, 0, Units(printer.PrintableWidthMm()), Units(printer.PrintableHeightMm())}, 0, 0,
                           kFurnitureMm);
}

}  // namespace

common::Result<ScalePrintPlan> PlanScalePrint(const ScalePrintInput& input, double printableWidth,
                                              double printableHeight) {
  const PrintScale* scale = FixedPrintScale(input.Scale);
  // Fit to Page is refused here too: its ratio of 0 would make MmPerUnit 0, and the margin is
  // divided by that.
  if (scale == nullptr || input.Document == nullptr || input.Settings == nullptr)
    return common::Fail("Printing to scale needs one of the fixed scales.");
  ScalePrintPlan plan;
  plan.Areas = ScalePageAreas(printableWidth, printableHeight);
  // A foot is kPrintCanvasScale units, so at 1:50 a unit is 304.8 / 50 / 240 = 0.0254 mm.
  plan.MmPerUnit = kMmPerFoot * scale->PaperPerReal / kPrintCanvasScale;
  // Measured at the same canvas scale that PrintLayoutToScale paints with; otherwise Region would
  // not match the painted items.
  const std::optional<CanvasRect> extent =
      LayoutExtent(*input.Document, SettingsAtScale(*input.Settings, kPrintCanvasScale));
  if (extent) {
    const double margin = kDrawingMarginMm / plan.MmPerUnit;
    plan.HasItems = true;
    plan.Region = {extent->Left - margin, extent->Top - margin, extent->Right + margin, extent->Bottom + margin};
    plan.DrawingWidth = plan.Region.Width() * plan.MmPerUnit;
    plan.DrawingHeight = plan.Region.Height() * plan.MmPerUnit;
  }
  // Without items the drawing's size is still 0 x 0, which takes one page, printed with just the
  // title block.
  plan.Tiles = PlanTiles(plan.DrawingWidth, plan.DrawingHeight, plan.Areas.Drawing.Width, plan.Areas.Drawing.Height,
                         kTileOverlapMm);
  // This happens when the printable area is at most 28 mm high (title block 15, gap 3, overlap 10)
  // or at most 10 mm wide.
  if (plan.Tiles.Pages() == 0) {
    return common::Fail("The printer's page (" + PlainNumber(std::round(printableWidth)) + " x " +
                        PlainNumber(std::round(printableHeight)) + " mm) is too small to print on to scale.");
  }
  if (plan.Tiles.Pages() > kMostPrintPages) {
    return common::Fail("At " + std::string(scale->Label) + " the layout takes " + std::to_string(plan.Tiles.Columns) +
                        " x " + std::to_string(plan.Tiles.Rows) + " pages, more than the " +
                        std::to_string(kMostPrintPages) + " a print may have. Choose a smaller scale or Fit to Page.");
  }
  // Several pages stay at the top-left corner so that their seams line up. The max matters when
  // PlanTiles' rounding allowance lets a drawing a hair larger than the area count as one page.
  if (plan.Tiles.Pages() == 1) {
    plan.OffsetX = std::max(0.0, (plan.Areas.Drawing.Width - plan.DrawingWidth) / 2);
    plan.OffsetY = std::max(0.0, (plan.Areas.Drawing.Height - plan.DrawingHeight) / 2);
  }
  return plan;
}

std::vector<std::string> TitleBlockLines(const ScalePrintInput& input) {
  const PrintScale* scale = FixedPrintScale(input.Scale);
  std::vector<std::string> lines;
  lines.push_back(PrintHeaderText(input.LayoutFileName));
  lines.push_back("Scale " + std::string(scale != nullptr ? scale->Label : "") + "   Date " + input.Date);
  // Unlike the page drawing, this function copes with a null document or settings, giving "No
  // items" or feet and inches. The size is the items' own, without the margin that the plan adds.
  const std::optional<CanvasRect> feet = input.Document ? LayoutExtentFeet(*input.Document) : std::nullopt;
  if (!feet) {
    lines.push_back("No items");
  } else {
    const int32_t units = input.Settings != nullptr ? input.Settings->Units : kUnitsFeetInches;
    lines.push_back("Total area " + AreaText(ItemsArea(*input.Document), units) + "   Size " +
                    LengthText(feet->Width(), units) + " x " + LengthText(feet->Height(), units));
  }
  return lines;
}

std::string PageNumberText(const TilePlan& tiles, int64_t column, int64_t row) {
  // Row and column count from 0 and pages from 1: row 1, column 2 of three columns is page 1 * 3 +
  // 2 + 1 = 6. PrintLayoutToScale asks PrintsPage with the same formula, so the two must change
  // together.
  const int64_t page = row * tiles.Columns + column + 1;
  std::string text = "Page " + std::to_string(page) + " of " + std::to_string(tiles.Pages());
  if (tiles.Pages() > 1) text += " (row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) + ")";
  return text;
}

common::Status PrintLayoutToScale(PagePrinter& printer, const ScalePrintInput& input) {
  common::Result<ScalePrintPlan> planned =
      PlanScalePrint(input, printer.PrintableWidthMm(), printer.PrintableHeightMm());
  if (!planned) return common::Fail(planned.Reason());
  const ScalePrintPlan& plan = *planned;
  const EditorSettings paint = SettingsAtScale(*input.Settings, kPrintCanvasScale);
  const ImageCache none;
  const ImageCache& images = input.Images != nullptr ? *input.Images : none;
  bool first = true;
  for (int64_t row = 0; row < plan.Tiles.Rows; ++row) {
    for (int64_t column = 0; column < plan.Tiles.Columns; ++column) {
      if (!printer.PrintsPage(row * plan.Tiles.Columns + column + 1)) continue;
      // The first printed page goes on the printer's current page. Pages outside the range are
      // skipped before this point and leave no blank sheets: for pages 3 to 4, NewPage is called
      // once.
      if (!first) printer.NewPage();
      first = false;
      if (plan.HasItems) {
        const PaperRect tile = TileOfDrawing(plan.Tiles, plan.DrawingWidth, plan.DrawingHeight,
                                             plan.Areas.Drawing.Width, plan.Areas.Drawing.Height, column, row);
        // The tile is in millimetres from the drawing's corner, the region in canvas units: at
        // 1:50 a tile at X = 267 starts 267 / 0.0254, about 10512 units, right of Region.Left.
        const CanvasRect region{plan.Region.Left + tile.X / plan.MmPerUnit, plan.Region.Top + tile.Y / plan.MmPerUnit,
                                plan.Region.Left + (tile.X + tile.Width) / plan.MmPerUnit,
                                plan.Region.Top + (tile.Y + tile.Height) / plan.MmPerUnit};
        const VectorMapping mapping = PaperStyleMapping(region, plan.Areas.Drawing.X + plan.OffsetX,
                                                        plan.Areas.Drawing.Y + plan.OffsetY, plan.MmPerUnit);
        RegionDrawing drawing;
        drawing.Region = region;
        drawing.Grid = paint.ShowGrid != 0;
        drawing.Ruler = paint.ShowRuler != 0;
        // The mapping's text pixel, turned from millimetres into the canvas units that the region
        // is drawn in.
        drawing.StylePixel = mapping.TextPixelMm / plan.MmPerUnit;
        DrawLayoutRegion(printer.PageSurface(mapping), *input.Document, paint, images, drawing);
      }
      // The surface is asked for again with the furniture mapping, after the layout, so that the
      // marks and title block are drawn last and in their own units.
      Surface& page = printer.PageSurface(FurnitureMapping(printer));
      if (plan.Tiles.Pages() > 1) DrawOverlapMarks(page, plan, column, row);
      DrawTitleBlock(page, input, plan, column, row);
    }
  }
  return {};
}

void PrintRefusal(PagePrinter& printer, const std::string& reason) {
  // A refused print has no plan, so the mapping is built from the printer's page size alone.
  Surface& page = printer.PageSurface(FurnitureMapping(printer));
  page.SetFont(SurfaceFont::Normal);
  page.SetForeground(kBlack);
  page.SetBackground(kTransparent);
  WriteAt(page, 0, 0, reason);
}

}  // namespace editor
