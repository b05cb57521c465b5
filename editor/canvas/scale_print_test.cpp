#include "editor/canvas/scale_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor/canvas/painting_test_support.h"
#include "editor/document/item_fixture_test.h"
#include "editor/document/unit_text.h"

namespace editor {
namespace {

using testing::AddItem;
using testing::MakeItem;
using testing::PaintCall;
using testing::PaintRecorder;
using testing::RecordingPagePrinter;

// A4 landscape with 10 mm margins.
constexpr double kA4Width = 277, kA4Height = 190;

LayoutDocument BoxLayout(double feetWide, double feetDeep) {
  LayoutDocument doc;
  LayoutItem box =
      MakeItem(kShapeBox, {0, 0, static_cast<int32_t>(feetWide * 20), static_cast<int32_t>(feetDeep * 20)});
  box.ShowBorder = 1;
  AddItem(doc, box);
  return doc;
}

ScalePrintInput Input(const LayoutDocument& doc, const EditorSettings& settings, int32_t scale) {
  ScalePrintInput input;
  input.Document = &doc;
  input.Settings = &settings;
  input.Scale = scale;
  input.LayoutFileName = "/home/ann/layouts/Kitchen.dat";
  input.Date = "2026-12-20";
  return input;
}

constexpr int32_t k1To20 = 1, k1To50 = 3;

TEST(ScalePrint, TenFootBoxAtOneToFiftyIs60_96MillimetresWideAndCentred) {
  const LayoutDocument doc = BoxLayout(10, 5);
  const EditorSettings settings = testing::ZoomSettings("20%");  // the view's zoom does not matter
  RecordingPagePrinter printer(kA4Width, kA4Height);
  ASSERT_TRUE(PrintLayoutToScale(printer, Input(doc, settings, k1To50)).Ok());
  EXPECT_EQ(printer.page, 1);
  ASSERT_EQ(printer.Drawings().size(), 1u);
  const RecordingPagePrinter::Drawn& d = *printer.Drawings()[0];
  const std::vector<PaintCall> boxes = d.Surface->Only("Box");
  ASSERT_EQ(boxes.size(), 1u);
  const VectorMapping& m = d.Mapping;
  auto paperX = [&m](double x) { return m.OffsetX + (x - m.Region.Left) * m.MmPerUnit; };
  auto paperY = [&m](double y) { return m.OffsetY + (y - m.Region.Top) * m.MmPerUnit; };
  EXPECT_NEAR(paperX(boxes[0].x2) - paperX(boxes[0].x1), 60.96, 1e-9);
  EXPECT_NEAR(paperY(boxes[0].y2) - paperY(boxes[0].y1), 30.48, 1e-9);
  const PageAreas areas = ScalePageAreas(kA4Width, kA4Height);
  EXPECT_NEAR(paperX(boxes[0].x1), (areas.Drawing.Width - 60.96) / 2, 1e-9);
  EXPECT_NEAR(paperY(boxes[0].y1), (areas.Drawing.Height - 30.48) / 2, 1e-9);
  // Paper style: a 0.3 mm outline, the canvas font at its screen size.
  EXPECT_EQ(boxes[0].State.PenWidth, 3);
  EXPECT_DOUBLE_EQ(m.PenMm, 0.1);
  EXPECT_DOUBLE_EQ(m.TextPixelMm, 25.4 / 96);
  // The drawing is the extent and a 5 mm margin.
  EXPECT_NEAR(m.Region.Width() * m.MmPerUnit, 60.96 + 2 * kDrawingMarginMm, 1e-9);
}

TEST(ScalePrint, FortyFootLayoutAtOneToTwentyTilesOnNineA4Pages) {
  const LayoutDocument doc = BoxLayout(40, 30);  // 619.6 x 467.2 mm with the margins
  const EditorSettings settings;
  RecordingPagePrinter printer(kA4Width, kA4Height);
  ASSERT_TRUE(PrintLayoutToScale(printer, Input(doc, settings, k1To20)).Ok());
  EXPECT_EQ(printer.page, 9);
  const std::vector<const RecordingPagePrinter::Drawn*> drawings = printer.Drawings();
  ASSERT_EQ(drawings.size(), 9u);
  const std::vector<std::string> texts = printer.Texts();
  for (const char* page : {"Page 1 of 9 (row 1, column 1)", "Page 2 of 9 (row 1, column 2)",
                           "Page 4 of 9 (row 2, column 1)", "Page 9 of 9 (row 3, column 3)"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), page), texts.end()) << page;
  }
  // Neighbouring pages show 10 mm of the drawing twice; every page starts at its drawing area's corner.
  const VectorMapping& first = drawings[0]->Mapping;
  const VectorMapping& second = drawings[1]->Mapping;
  EXPECT_NEAR((first.Region.Right - second.Region.Left) * first.MmPerUnit, kTileOverlapMm, 1e-6);
  EXPECT_EQ(second.Region.Top, first.Region.Top);
  EXPECT_EQ(drawings[3]->Mapping.Region.Left, first.Region.Left);
  EXPECT_EQ(second.OffsetX, 0);
  // The box is on every page, cut by each page's clip.
  for (const auto* d : drawings) EXPECT_EQ(d->Surface->Only("Box").size(), 1u);
}

// The overlap marks of a page: the 4 mm lines of the furniture.
std::vector<PaintCall> OverlapMarks(const RecordingPagePrinter& printer, int64_t page) {
  std::vector<PaintCall> marks;
  for (const auto& d : printer.drawn) {
    if (d.Page != page || d.Mapping.MmPerUnit != 0.1) continue;
    for (const PaintCall& c : d.Surface->Only("Line"))
      if (std::hypot(c.x2 - c.x1, c.y2 - c.y1) == 40) marks.push_back(c);
  }
  return marks;
}

TEST(ScalePrint, PagesMarkWhereTheirNeighboursBeginAndHonourThePageRange) {
  const LayoutDocument doc = BoxLayout(40, 30);
  const EditorSettings settings;
  RecordingPagePrinter all(kA4Width, kA4Height);
  ASSERT_TRUE(PrintLayoutToScale(all, Input(doc, settings, k1To20)).Ok());
  const double stepX = (kA4Width - kTileOverlapMm) * 10;
  // The top-left page: its right and lower neighbours' edges, two marks each; the middle one: four sides.
  const std::vector<PaintCall> corner = OverlapMarks(all, 1);
  ASSERT_EQ(corner.size(), 4u);
  EXPECT_EQ(corner[0].x1, stepX);
  EXPECT_EQ(OverlapMarks(all, 5).size(), 8u);
  EXPECT_EQ(OverlapMarks(all, 5)[0].x1, kTileOverlapMm * 10);

  RecordingPagePrinter some(kA4Width, kA4Height);
  some.range = {2, 5};
  ASSERT_TRUE(PrintLayoutToScale(some, Input(doc, settings, k1To20)).Ok());
  EXPECT_EQ(some.page, 2);  // one page break between the two pages printed
  const std::vector<std::string> texts = some.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Page 2 of 9 (row 1, column 2)"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Page 5 of 9 (row 2, column 2)"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "Page 1 of 9 (row 1, column 1)"), texts.end());
}

// The boxes of the page's furniture: the scale bar's parts.
std::vector<PaintCall> ScaleBarParts(const RecordingPagePrinter& printer) {
  std::vector<PaintCall> parts;
  for (const auto& d : printer.drawn)
    if (d.Mapping.MmPerUnit == 0.1)
      for (const PaintCall& c : d.Surface->Only("Box")) parts.push_back(c);
  return parts;
}

TEST(ScalePrint, TitleBlockNamesLayoutScaleDateAreaAndSize) {
  const LayoutDocument doc = BoxLayout(10, 5);
  const EditorSettings settings;
  EXPECT_EQ(TitleBlockLines(Input(doc, settings, k1To50)),
            (std::vector<std::string>{"Roomvale: Kitchen", "Scale 1:50   Date 2026-12-20",
                                      "Total area 50 sq ft   Size 10' 0\" x 5' 0\""}));
  RecordingPagePrinter printer(kA4Width, kA4Height);
  ASSERT_TRUE(PrintLayoutToScale(printer, Input(doc, settings, k1To50)).Ok());
  const std::vector<std::string> texts = printer.Texts();
  for (const char* text : {"Roomvale: Kitchen", "Page 1 of 1", "0", "10'"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  // The scale bar: five parts of 2 ft, 60.96 mm in all at 1:50.
  const std::vector<PaintCall> parts = ScaleBarParts(printer);
  ASSERT_EQ(parts.size(), 5u);
  EXPECT_NEAR((parts.back().x2 - parts.front().x1) * 0.1, 60.96, 1e-9);
  EXPECT_EQ(parts[0].Fill, 0);
  EXPECT_EQ(parts[1].Fill, 16777215);

  // In metric units the area, the size and the scale bar are metric: four parts of half a metre at 1:50.
  const LayoutDocument room = BoxLayout(12, 10);
  EditorSettings metric;
  metric.Units = kUnitsMetric;
  EXPECT_EQ(TitleBlockLines(Input(room, metric, k1To50)).back(), "Total area 11.15 m²   Size 3.66 m x 3.05 m");
  RecordingPagePrinter metres(kA4Width, kA4Height);
  ASSERT_TRUE(PrintLayoutToScale(metres, Input(room, metric, k1To50)).Ok());
  const std::vector<std::string> metricTexts = metres.Texts();
  EXPECT_NE(std::find(metricTexts.begin(), metricTexts.end(), "2 m"), metricTexts.end());
  const std::vector<PaintCall> metricParts = ScaleBarParts(metres);
  ASSERT_EQ(metricParts.size(), 4u);
  EXPECT_NEAR((metricParts.back().x2 - metricParts.front().x1) * 0.1, 40, 1e-9);

  // A layout without items prints its title block alone.
  const LayoutDocument empty;
  EXPECT_EQ(TitleBlockLines(Input(empty, settings, k1To50)).back(), "No items");
  RecordingPagePrinter blank(kA4Width, kA4Height);
  ASSERT_TRUE(PrintLayoutToScale(blank, Input(empty, settings, k1To50)).Ok());
  EXPECT_TRUE(blank.Drawings().empty());
  EXPECT_EQ(blank.page, 1);
}

TEST(ScalePrint, RefusesPrintsItCannotMake) {
  const EditorSettings settings;
  const struct {
    const char* name;
    LayoutDocument doc;
    int32_t scale;
    double width, height;
    const char* reason;
  } cases[] = {
      {"far too many pages", BoxLayout(400, 300), k1To20, kA4Width, kA4Height, "more than the 200 a print may have"},
      {"a page too small", BoxLayout(10, 5), k1To50, 8, 30, "is too small to print on to scale"},
      {"fit to page is no scale", BoxLayout(10, 5), kFitToPage, kA4Width, kA4Height, "fixed scales"},
  };
  for (const auto& c : cases) {
    RecordingPagePrinter printer(c.width, c.height);
    const common::Status status = PrintLayoutToScale(printer, Input(c.doc, settings, c.scale));
    EXPECT_FALSE(status.Ok()) << c.name;
    EXPECT_NE(status.Reason().find(c.reason), std::string::npos) << c.name << ": " << status.Reason();
    EXPECT_TRUE(printer.drawn.empty()) << c.name;
  }
  // An absurd coordinate (a damaged file) is refused as too many pages, not printed for ever.
  LayoutDocument damaged = BoxLayout(10, 5);
  damaged.Items[1].X2 = INT32_MAX;
  damaged.Items[1].ScaleFactor = 1;
  RecordingPagePrinter printer(kA4Width, kA4Height);
  EXPECT_FALSE(PrintLayoutToScale(printer, Input(damaged, settings, k1To50)).Ok());
}

}  // namespace
}  // namespace editor
