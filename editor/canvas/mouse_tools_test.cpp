// Hit tests, selection, resizing and the read-out texts of the mouse tools.
#include "editor/canvas/mouse_tools.h"

#include <gtest/gtest.h>

#include "editor/canvas/mouse_test_support.h"
#include "editor/document/unit_text.h"

namespace editor {
namespace {

using testing::AddItem;
using testing::HundredPercent;
using testing::MakeItem;
using testing::RecordingPort;

TEST(MouseToolTexts, FeetAndInches) {
  struct Case {
    int32_t inches;
    const char* text;
  };
  const Case cases[] = {{0, " 0' 0\""}, {66, " 5' 6\""}, {60, " 5' 0\""}, {-14, "-1'-2\""}, {-5, " 0'-5\""}};
  for (const Case& c : cases) EXPECT_EQ(FeetAndInchesText(c.inches), c.text) << c.inches;
}

TEST(MouseToolTexts, PointerLocationAndSizes) {
  const EditorSettings at100 = HundredPercent();
  EXPECT_EQ(PointerLocationText({600, 250}, at100), "Loc:  30' 0\" , 12' 6\"");
  EXPECT_EQ(PointerLocationText({-25, 0}, at100), "Loc: -1'-3\" , 0' 0\"");
  EditorSettings at20 = at100;
  at20.SF = 4;
  at20.FPC = 5;  // 20 px = 5 ft: a pixel is 3 inches
  EXPECT_EQ(PointerLocationText({21, 1}, at20), "Loc:  5' 3\" , 0' 3\"");

  const SizeTexts box = GetFeetText({0, 0, 110, 60}, at100);
  EXPECT_EQ(box.Feet, " 5' 6\" x 3' 0\"");
  EXPECT_EQ(box.Inches, " 66\" x 36\"");

  const SizeTexts line = GetFeetLength({100, 100}, {160, 180}, at100);  // 3 ft right, 4 ft down
  EXPECT_EQ(line.Feet, " 5' 0\"");
  EXPECT_EQ(line.Inches, " 60\"");
  EXPECT_EQ(GetFeetLength({160, 180}, {100, 100}, at100).Feet, " 5' 0\"");  // no sign for a length

  LayoutItem item = MakeItem(kShapeBox, {0, 0, 110, 60}, "Desk");
  EXPECT_EQ(ItemSummaryText(item, at100), "Desk:    5' 6\" x 3' 0\"     ( 66\" x 36\")");
}

// With metric units every read-out is in metres and centimetres: canvas distances at SF pixels a
// foot, an item's size at its own ScaleFactor.
TEST(MouseToolTexts, MetricUnits) {
  EditorSettings metric = HundredPercent();
  metric.Units = kUnitsMetric;
  EXPECT_EQ(PointerLocationText({600, 250}, metric), "Loc: 9.14 m, 3.81 m");
  EXPECT_EQ(PointerLocationText({-25, 0}, metric), "Loc: -0.38 m, 0.00 m");
  const SizeTexts box = GetFeetText({0, 0, 240, 200}, metric);  // 12' x 10'
  EXPECT_EQ("Box:   " + box.Feet + "     (" + box.Inches + ")", "Box:   3.66 m x 3.05 m     (366 x 305 cm)");
  EXPECT_EQ(GetFeetText({240, 200, 0, 0}, metric).Feet, "-3.66 m x -3.05 m");  // drawn backwards
  const SizeTexts line = GetFeetLength({100, 100}, {160, 180}, metric);        // 5'
  EXPECT_EQ(line.Feet, "1.52 m");
  EXPECT_EQ(line.Inches, "152 cm");

  // An item drawn at 200% is as large as it was drawn; the feet texts measure it at the grid instead.
  LayoutItem desk = MakeItem(kShapeBox, {0, 0, 220, 120}, "Desk");
  desk.ScaleFactor = 40;
  EXPECT_EQ(ItemSummaryText(desk, metric), "Desk:   1.68 m x 0.91 m     (168 x 91 cm)");
  EXPECT_EQ(ItemSummaryText(desk, HundredPercent()), "Desk:    11' 0\" x 6' 0\"     ( 132\" x 72\")");
}

// The measuring tool takes the nearest corner or edge midpoint within 5 pixels, of the outline as
// painted.
TEST(MeasureSnap, NearestItemPoint) {
  LayoutDocument doc;
  AddItem(doc, MakeItem(kShapeBox, {100, 100, 200, 160}));
  LayoutItem turned = MakeItem(kShapeBox, {400, 400, 500, 500});  // Theta 45: corners at (450, 379) ...
  turned.Theta = 45;
  AddItem(doc, turned);
  AddItem(doc, MakeItem(kShapeLine, {600, 100, 700, 300}));
  AddItem(doc, MakeItem(kShapeCircle, {100, 300, 200, 400}));
  LayoutItem zoomed = MakeItem(kShapeBox, {100, 400, 120, 420});  // at 40 a foot: (50, 200)-(60, 210)
  zoomed.ScaleFactor = 40;
  AddItem(doc, zoomed);
  const EditorSettings settings = HundredPercent();
  struct Case {
    const char* name;
    CanvasPoint q;
    std::optional<CanvasPoint> snapped;
  };
  const Case cases[] = {
      {"on a corner", {100, 100}, CanvasPoint{100, 100}},
      {"3, 4 from a corner: 5 away", {203, 164}, CanvasPoint{200, 160}},
      {"4, 4 from a corner: too far", {204, 164}, std::nullopt},
      {"near the top edge's midpoint", {152, 97}, CanvasPoint{150, 100}},
      {"inside, far from every point", {130, 130}, std::nullopt},
      {"turned box: its turned corner", {451, 381}, CanvasPoint{450, 379}},
      {"turned box: not its unturned corner", {401, 401}, std::nullopt},
      {"line end", {702, 298}, CanvasPoint{700, 300}},
      {"line middle", {648, 202}, CanvasPoint{650, 200}},
      {"circle: its rectangle's edge midpoint", {100, 352}, CanvasPoint{100, 350}},
      {"item of another scale", {61, 211}, CanvasPoint{60, 210}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NearestItemPoint(doc, settings, c.q, kMeasureSnapDistance), c.snapped);
  }
}

TEST(MouseToolHits, ResizeHandleSquares) {
  const ItemRect r{100, 100, 200, 150};
  struct Case {
    CanvasPoint q;
    int32_t handle;
  };
  const Case cases[] = {
      {{90, 90}, 1},   {{99, 99}, 1},  {{100, 99}, 0}, {{99, 100}, 0},  // right and bottom edges outside
      {{200, 90}, 2},  {{209, 99}, 2}, {{210, 95}, 0}, {{200, 150}, 3}, {{209, 159}, 3},
      {{200, 160}, 0}, {{90, 150}, 4}, {{99, 159}, 4}, {{150, 125}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PtInResizeHandle(c.q, r, 10), c.handle) << c.q.x << "," << c.q.y;
  // A flat rectangle: squares 1 and 4 both hold (95, 95); the first wins.
  EXPECT_EQ(PtInResizeHandle({95, 100}, {100, 100, 200, 100}, 10), 4);
  EXPECT_EQ(PtInResizeHandle({95, 95}, {100, 100, 200, 100}, 10), 1);
}

TEST(MouseToolHits, LinesAreGrownByFivePixels) {
  LayoutDocument doc;
  AddItem(doc, MakeItem(kShapeLine, {100, 300, 100, 100}, "Line"));  // drawn upwards: ordered for the test
  const EditorSettings settings = HundredPercent();
  EXPECT_EQ(HitTestPress(doc, settings, {96, 200}).What, ItemHit::kBody);
  EXPECT_EQ(HitTestPress(doc, settings, {104, 200}).What, ItemHit::kBody);
  EXPECT_EQ(HitTestPress(doc, settings, {94, 200}).What, ItemHit::kNothing);
  EXPECT_EQ(HitTestPress(doc, settings, {105, 200}).What, ItemHit::kNothing);
  EXPECT_EQ(HitTestBody(doc, settings, {96, 96}), 1);
}

TEST(MouseToolHits, TopItemFirstAndHandlesOnlyWhenSelected) {
  LayoutDocument doc;
  AddItem(doc, MakeItem(kShapeBox, {0, 0, 100, 100}));
  AddItem(doc, MakeItem(kShapeBox, {50, 50, 150, 150}));
  const EditorSettings settings = HundredPercent();
  EXPECT_EQ(HitTestPress(doc, settings, {60, 60}), (ItemHit{ItemHit::kBody, 2, 0}));
  EXPECT_EQ(HitTestPress(doc, settings, {10, 10}), (ItemHit{ItemHit::kBody, 1, 0}));
  EXPECT_EQ(HitTestPress(doc, settings, {105, 105}), (ItemHit{ItemHit::kBody, 2, 0}));
  doc.Items[1].Selected = 1;  // its bottom-right handle lies over item 2's body, but item 2 is on top
  EXPECT_EQ(HitTestPress(doc, settings, {105, 105}), (ItemHit{ItemHit::kBody, 2, 0}));
  EXPECT_EQ(HitTestPress(doc, settings, {-5, -5}), (ItemHit{ItemHit::kHandle, 1, 1}));
  doc.Items[2].Selected = 1;
  EXPECT_EQ(HitTestPress(doc, settings, {155, 155}), (ItemHit{ItemHit::kHandle, 2, 3}));
}

TEST(MouseToolHits, ItemsMapThroughTheirScaleFactor) {
  LayoutItem item = MakeItem(kShapeBox, {100, 50, 201, 75});
  EditorSettings settings = HundredPercent();
  settings.SF = 40;  // "200%": an item drawn at 100% shows twice as large
  EXPECT_EQ(ItemCanvasRect(item, settings), (ItemRect{200, 100, 402, 150}));
  item.ScaleFactor = 80;  // 201 x 40 / 80 = 100.5 rounds to even
  EXPECT_EQ(ItemCanvasRect(item, settings), (ItemRect{50, 25, 100, 38}));
}

TEST(MouseToolSelection, RectangleSelectsWhatItOverlaps) {
  LayoutDocument doc;
  AddItem(doc, MakeItem(kShapeBox, {0, 0, 100, 100}));
  AddItem(doc, MakeItem(kShapeBox, {200, 200, 300, 300}));
  AddItem(doc, MakeItem(kShapeLine, {400, 0, 400, 100}, "Line"));
  doc.Items[2].Selected = 1;  // outside the rectangle: stays selected
  const EditorSettings settings = HundredPercent();
  EXPECT_EQ(SelectByRectangle(doc, settings, {150, 120, 99, 0}), kRefreshList | kRefreshCanvas);  // drag order
  EXPECT_EQ(doc.Items[1].Selected, 1);
  EXPECT_EQ(doc.Items[2].Selected, 1);
  EXPECT_EQ(doc.Items[3].Selected, 0);
  // Touching only the edge pixel column 100 of an item whose right edge is outside: no overlap.
  UnselectAll(doc);
  SelectByRectangle(doc, settings, {100, 0, 150, 50});
  EXPECT_EQ(doc.Items[1].Selected, 0);
  // A line's grown rectangle reaches 5 pixels beside it.
  SelectByRectangle(doc, settings, {404, 50, 420, 60});
  EXPECT_EQ(doc.Items[3].Selected, 1);
}

TEST(MouseToolSelection, EmptyRectangleSelectsNothingWithoutRepaint) {
  LayoutDocument doc;
  AddItem(doc, MakeItem(kShapeBox, {0, 0, 100, 100}));
  const EditorSettings settings = HundredPercent();
  EXPECT_EQ(SelectByRectangle(doc, settings, {10, 50, 90, 50}), kRefreshNone);
  EXPECT_EQ(SelectByRectangle(doc, settings, {10, 10, 10, 90}), kRefreshNone);
  EXPECT_EQ(doc.Items[1].Selected, 0);
}

TEST(MouseToolSelection, GroupKeysMatchExactly) {
  LayoutDocument doc;
  AddItem(doc, MakeItem(kShapeBox, {0, 0, 10, 10}, "Box", "{A1}"));
  AddItem(doc, MakeItem(kShapeBox, {0, 0, 10, 10}, "Box", "{a1}"));
  AddItem(doc, MakeItem(kShapeBox, {0, 0, 10, 10}, "Box", "{A1}x"));
  AddItem(doc, MakeItem(kShapeBox, {0, 0, 10, 10}, "Box", "{A1}"));
  doc.Items.push_back(MakeItem(kShapeBox, {0, 0, 10, 10}, "Box", "{A1}"));  // undo stack: untouched
  SelectGroup(doc, "{A1}");
  EXPECT_EQ(doc.Items[1].Selected, 1);
  EXPECT_EQ(doc.Items[2].Selected, 0);
  EXPECT_EQ(doc.Items[3].Selected, 0);
  EXPECT_EQ(doc.Items[4].Selected, 1);
  EXPECT_EQ(doc.Items[5].Selected, 0);
  SelectGroup(doc, "");
  EXPECT_EQ(doc.Items[2].Selected, 0);
}

TEST(MouseToolSelection, ResizeMovesTheGrabbedCorner) {
  struct Case {
    int32_t handle;
    ItemRect after;
  };
  const Case cases[] = {
      {1, {15, 27, 100, 100}}, {2, {10, 27, 105, 100}}, {3, {10, 20, 105, 107}},
      {4, {15, 20, 100, 107}}, {0, {10, 20, 100, 100}},
  };
  for (const Case& c : cases) {
    LayoutItem item = MakeItem(kShapeBox, {10, 20, 100, 100});
    EXPECT_TRUE(ResizeItem(item, c.handle, 5, 7));
    EXPECT_EQ((ItemRect{item.X1, item.Y1, item.X2, item.Y2}), c.after) << "handle " << c.handle;
  }
}

}  // namespace
}  // namespace editor
