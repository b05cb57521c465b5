#include "editor/canvas/layout_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "editor/canvas/painting_test_support.h"
#include "editor/document/item_fixture_test.h"

namespace editor {
namespace {

using testing::AddItem;
using testing::MakeItem;
using testing::PaintRecorder;

TEST(LayoutDrawing, ExtentIsWhatTheLiveItemsBodiesCover) {
  LayoutItem turned = MakeItem(kShapeBox, {0, 0, 100, 100});
  turned.Theta = 45;  // corners (50, -21), (121, 50), (50, 121), (-21, 50) at the item's scale
  LayoutItem turnedCircle = MakeItem(kShapeCircle, {0, 0, 100, 40});
  turnedCircle.Theta = 90;  // a circle ignores Theta
  LayoutItem turnedLine = MakeItem(kShapeLine, {0, 0, 100, 0});
  turnedLine.Theta = 90;  // painted from (50, -50) to (50, 50)
  LayoutItem coarse = MakeItem(kShapeBox, {10, 10, 20, 30});
  coarse.ScaleFactor = 10;  // 1 x 2 ft at (1, 1) ft: (20, 20)-(40, 60) at SF 20
  LayoutItem unmapped = MakeItem(kShapeBox, {-500, -500, 5000, 5000});
  unmapped.ScaleFactor = 0;
  LayoutItem unknown = MakeItem(7, {-500, -500, 5000, 5000});
  const struct {
    const char* name;
    std::vector<LayoutItem> items;
    std::optional<CanvasRect> extent;
  } cases[] = {
      {"no items", {}, std::nullopt},
      {"a box drawn backwards", {MakeItem(kShapeBox, {300, 200, 100, 50})}, CanvasRect{100, 50, 300, 200}},
      {"boxes and a line",
       {MakeItem(kShapeBox, {100, 100, 200, 150}), MakeItem(kShapeLine, {400, 20, 50, 300})},
       CanvasRect{50, 20, 400, 300}},
      {"a turned box by its corners", {turned}, CanvasRect{-21, -21, 121, 121}},
      {"a circle's Theta ignored", {turnedCircle}, CanvasRect{0, 0, 100, 40}},
      {"a turned line", {turnedLine}, CanvasRect{50, -50, 50, 50}},
      {"an item at its own ScaleFactor", {coarse}, CanvasRect{20, 20, 40, 60}},
      {"unpaintable items count for nothing", {unmapped, unknown}, std::nullopt},
  };
  const EditorSettings settings;  // SF 20
  for (const auto& c : cases) {
    LayoutDocument doc;
    for (const LayoutItem& item : c.items) AddItem(doc, item);
    EXPECT_EQ(LayoutExtent(doc, settings), c.extent) << c.name;
  }
  // Items above ItemCount are the undo stack, not the layout.
  LayoutDocument doc;
  AddItem(doc, MakeItem(kShapeBox, {0, 0, 20, 20}));
  AddItem(doc, MakeItem(kShapeBox, {0, 0, 2000, 2000}));
  doc.ItemCount = 1;
  EXPECT_EQ(LayoutExtent(doc, settings), (CanvasRect{0, 0, 20, 20}));
}

TEST(LayoutDrawing, ExtentInFeetCountsEachItemAtItsOwnScaleWhateverTheZoom) {
  LayoutDocument doc;
  AddItem(doc, MakeItem(kShapeBox, {0, 0, 200, 100}));  // 10 x 5 ft at SF 20
  LayoutItem zoomed = MakeItem(kShapeBox, {400, 400, 800, 600});
  zoomed.ScaleFactor = 40;  // drawn at 200 %: 10 x 10 ft ... (10, 10)-(20, 15) ft
  AddItem(doc, zoomed);
  EXPECT_EQ(LayoutExtentFeet(doc), (CanvasRect{0, 0, 20, 15}));
  EditorSettings twentyPercent = testing::ZoomSettings("20%");
  EXPECT_EQ(LayoutExtent(doc, twentyPercent), (CanvasRect{0, 0, 80, 60}));
  EXPECT_EQ(SettingsAtScale(twentyPercent, 240).PPC, 240 * 5);  // the view's 5-ft grid cell at 240 per foot
}

TEST(LayoutDrawing, RegionShowsItemsUnselectedOverGridAndRuler) {
  LayoutDocument doc;
  LayoutItem box = MakeItem(kShapeBox, {100, 100, 200, 150});
  box.Selected = 1;
  box.FGColor = 0x00FF00;
  box.ShowBorder = 1;
  AddItem(doc, box);
  EditorSettings settings;  // 100 %: a 20-pixel grid of marks
  settings.ShowDesc = 0;
  RegionDrawing drawing;
  drawing.Region = {90, 90, 210, 160};
  PaintRecorder surface;
  DrawLayoutRegion(surface, doc, settings, ImageCache{}, drawing);
  // No grid and no ruler unless asked for, no background on white, no handles: just the body.
  ASSERT_EQ(surface.Calls.size(), 1u);
  EXPECT_EQ(surface.Calls[0].Op, "Box");
  EXPECT_EQ(surface.Calls[0].Color, 0x00FF00);  // its own colour, not SelectedColor
  EXPECT_EQ(surface.Calls[0].State.PenWidth, 3);

  PaintRecorder marked;
  drawing.Grid = true;
  settings.BGColor = 0x00FFFF;
  DrawLayoutRegion(marked, doc, settings, ImageCache{}, drawing);
  EXPECT_EQ(marked.Calls.front().Op, "Clear");
  EXPECT_EQ(marked.Calls.front().Color, 0x00FFFF);
  // Grid points at x = 100 ... 200 and y = 100 ... 160: 6 x 4, each a cross of two lines.
  EXPECT_EQ(marked.Only("Line").size(), 6u * 4u * 2u);
  EXPECT_EQ(marked.Only("Line").front().State.PenWidth, 1);
  EXPECT_EQ(marked.Only("Line").front().Color, settings.GridColor);

  PaintRecorder lined;
  settings.GridLines = 1;
  DrawLayoutRegion(lined, doc, settings, ImageCache{}, drawing);
  const std::vector<testing::PaintCall> lines = lined.Only("Line");
  ASSERT_EQ(lines.size(), 6u + 4u);
  EXPECT_EQ(lines[0].x1, 100);
  EXPECT_EQ(lines[0].y1, 90);
  EXPECT_EQ(lines[0].y2, 160);  // across the region
  EXPECT_EQ(lines[6].y1, 100);
}

TEST(LayoutDrawing, RegionPaintsOnlyItemsWhoseBodyOrDescriptionReachesIt) {
  LayoutDocument doc;
  // A 20-pixel box at (0, 0) whose centred description (18 characters, 126 wide) runs from x = -53 to 73.
  LayoutItem described = MakeItem(kShapeBox, {0, 0, 20, 20}, "A long description");
  described.ShowDesc = 1;
  described.ShowBorder = 1;
  LayoutItem plain = MakeItem(kShapeBox, {400, 400, 420, 420});
  plain.ShowBorder = 1;
  AddItem(doc, described);
  AddItem(doc, plain);
  EditorSettings settings;
  const struct {
    const char* name;
    CanvasRect region;
    std::vector<std::string> ops;
  } cases[] = {
      {"both", {0, 0, 500, 500}, {"Box", "Text", "Box"}},
      {"the first box's pen below it", {0, 22, 10, 30}, {"Box", "Text"}},
      {"its description only", {60, 0, 100, 20}, {"Box", "Text"}},
      {"the second box", {300, 300, 410, 410}, {"Box"}},
      {"between them", {100, 100, 300, 300}, {}},
  };
  for (const auto& c : cases) {
    RegionDrawing drawing;
    drawing.Region = c.region;
    PaintRecorder surface;
    DrawLayoutRegion(surface, doc, settings, ImageCache{}, drawing);
    std::vector<std::string> ops;
    for (const testing::PaintCall& call : surface.Calls) ops.push_back(call.Op);
    EXPECT_EQ(ops, c.ops) << c.name;
  }
  // With descriptions hidden the first box is left out of the region beside it.
  settings.ShowDesc = 0;
  RegionDrawing drawing;
  drawing.Region = {60, 0, 100, 20};
  PaintRecorder surface;
  DrawLayoutRegion(surface, doc, settings, ImageCache{}, drawing);
  EXPECT_TRUE(surface.Calls.empty());
}

TEST(LayoutDrawing, RulerLabelsTheGridLinesAlongTheRegionsEdges) {
  EditorSettings settings;  // 20 px a foot, one foot a cell
  PaintRecorder surface;    // characters 7 wide, lines 13 high
  RegionDrawing drawing;
  drawing.Region = {395, 195, 600, 400};
  drawing.Ruler = true;
  const std::vector<RegionLabel> labels = RegionRulerLabels(surface, settings, drawing);
  // Top: " -30 " is 35 wide, so labels at least 39 apart: every second foot (40 px). The one of x = 400
  // would start at 390, left of the region: the first is 22 ft.
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels[0], (RegionLabel{430, 200, " 22 "}));
  EXPECT_EQ(labels[1], (RegionLabel{470, 200, " 24 "}));
  // Left: every foot (20 px > 1.2 line heights), at x = left + 5, y = line - 8; not under "Ft".
  auto left = std::find_if(labels.begin(), labels.end(), [](const RegionLabel& l) { return l.x == 400; });
  ASSERT_NE(left, labels.end());
  EXPECT_EQ(*left, (RegionLabel{400, 212, " 11 "}));  // y = 220 - 8; 200 - 8 would be under "Ft"
  EXPECT_EQ(labels.back(), (RegionLabel{395, 195, "Ft"}));

  // Larger style pixels (a print) spread the offsets and thin the labels out further: 43 apart at
  // least, every fifth foot.
  drawing.StylePixel = 2;
  const std::vector<RegionLabel> print = RegionRulerLabels(surface, settings, drawing);
  EXPECT_EQ(print[0], (RegionLabel{480, 205, " 25 "}));
  EXPECT_EQ(print[1], (RegionLabel{580, 205, " 30 "}));
}

}  // namespace
}  // namespace editor
