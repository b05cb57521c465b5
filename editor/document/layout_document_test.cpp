/*
 * Exercises adding, unselecting and clearing items in a LayoutDocument, and the grid snapping that
 * library items depend on. The document tests build small arrays through AddDrawnItem or
 * AddLibraryItem and then look at slots, counts and fields directly. An undo stack is made by
 * lowering ItemCount, which leaves the upper records in place. The snapping test runs a table of
 * coordinates through SnapCoordinate and one far value through SnapCoordinate64.
 */
#include "editor/document/layout_document.h"

#include <gtest/gtest.h>

#include "common/text_field.h"
#include "editor/document/snap.h"

namespace editor {
namespace {

LayoutDocument DocumentWithBoxes(int live, int removed) {
  LayoutDocument doc;
  EditorSettings settings;
  for (int i = 0; i < live + removed; ++i) AddDrawnItem(doc, settings, kShapeBox, {i, i, i + 10, i + 10});
  // ItemCount is lowered only after all boxes are in, because each AddDrawnItem call drops
  // whatever lies above it.
  doc.ItemCount = live;  // the rest sit on the undo stack
  return doc;
}

TEST(LayoutDocument, DrawingDiscardsTheUndoStack) {
  LayoutDocument doc = DocumentWithBoxes(5, 2);
  ASSERT_EQ(UpperBound(doc), 7);
  doc.Items[7].Group[0] = 'g';
  // Slot 6 held a removed box with X2 = 15, so finding 50 there shows a fresh record took its
  // place, and the upper bound of 6 shows that slot 7 is gone.
  int32_t slot = AddDrawnItem(doc, EditorSettings{}, kShapeBox, {0, 0, 50, 50});
  EXPECT_EQ(slot, 6);
  EXPECT_EQ(doc.ItemCount, 6);
  EXPECT_EQ(UpperBound(doc), 6);
  EXPECT_EQ(doc.Items[6].X2, 50);
  EXPECT_EQ(doc.Dirty, 1);
}

TEST(LayoutDocument, DrawnItemDefaultsAndNormalising) {
  LayoutDocument doc;
  EditorSettings s;
  s.SF = 40;
  s.ZHeight = 77;
  s.Z0Height = 3;
  s.Rounded = 1;
  AddDrawnItem(doc, s, kShapeBox, {100, 90, 10, 20});
  AddDrawnItem(doc, s, kShapeLine, {100, 90, 10, 20});
  // The references are taken after both adds, since growing the vector could leave an earlier one
  // dangling.
  const LayoutItem& box = doc.Items[1];
  EXPECT_EQ((ItemRect{box.X1, box.Y1, box.X2, box.Y2}), (ItemRect{10, 20, 100, 90}));
  EXPECT_EQ(box.Selected, 0);  // unselected when the line was added
  const LayoutItem& line = doc.Items[2];
  // The line was given the same corners as the box but keeps them in drawn order.
  EXPECT_EQ((ItemRect{line.X1, line.Y1, line.X2, line.Y2}), (ItemRect{100, 90, 10, 20}));
  EXPECT_EQ(line.Selected, 1);
  EXPECT_EQ(line.ScaleFactor, 40);
  EXPECT_EQ(line.ZHeight, 77);
  EXPECT_EQ(line.ZPosition, 3);
  EXPECT_EQ(line.Rounded, 1);
  EXPECT_EQ(line.ShowBorder, 1);
  EXPECT_EQ(line.ShowDesc, 1);
  EXPECT_EQ(line.ShowImage, 0);
  // This value and the two colours below were not set in s, so they pin the defaults of
  // EditorSettings.
  EXPECT_EQ(line.BGTransparent, 1);
  EXPECT_EQ(line.BGColor, 16777215);
  EXPECT_EQ(line.DescColor, 9109504);
  EXPECT_EQ(common::FieldText(line.Desc), "Line");
  EXPECT_EQ(common::FieldText(box.Desc), "Box");
}

TEST(LayoutDocument, LibraryItemSitsTwoCellsInsideTheSnappedViewCorner) {
  LayoutDocument doc;
  EditorSettings s;  // PPC 20, FPC 1, SF 20
  s.SnapToGrid = 0;  // snapped all the same
  LibraryEntry bed{"Beds", "Bed", "bed.png", 60, 80, 24};
  // On a 20 pixel grid 112 snaps to 120 and 37 to 40, even with SnapToGrid off.
  int32_t slot = AddLibraryItem(doc, s, bed, {112, 37}, 4);
  const LayoutItem& item = doc.Items[slot];
  // corner (120, 40); + 2 cells; 60 in = 5 ft = 100 px; 80 in = 6.67 ft = 133.33 px
  EXPECT_EQ((ItemRect{item.X1, item.Y1, item.X2, item.Y2}), (ItemRect{160, 80, 260, 213}));
  // The height is stored in the entry's own inches; unlike width and depth it is not turned into
  // pixels.
  EXPECT_EQ(item.ZHeight, 24);
  EXPECT_EQ(item.ImagePos, 4);
  EXPECT_EQ(item.ShowImage, 1);
  EXPECT_EQ(item.ShowBorder, 0);
  EXPECT_EQ(item.ShowDesc, 0);
  EXPECT_EQ(common::FieldText(item.Image), "bed.png");
  EXPECT_EQ(common::FieldText(item.Desc), "Bed");
}

TEST(LayoutDocument, UnselectAllLeavesTheUndoStackAlone) {
  LayoutDocument doc = DocumentWithBoxes(2, 1);
  // Flags every slot, the header and the removed item included, so that slot 3 can show
  // UnselectAll stops at ItemCount.
  for (auto& item : doc.Items) item.Selected = 1;
  UnselectAll(doc);
  EXPECT_EQ(doc.Items[1].Selected, 0);
  EXPECT_EQ(doc.Items[2].Selected, 0);
  EXPECT_EQ(doc.Items[3].Selected, 1);
  Clear(doc);
  EXPECT_EQ(UpperBound(doc), 0);
  EXPECT_EQ(doc.ItemCount, 0);
}

TEST(Snap, WholeAndHalfCells) {
  struct Case {
    int32_t ppc;
    bool half;
    int32_t in;
    int32_t out;
  };
  // Whole cells of 20 take 27 to 20 and 33 to 40, while half cells of 10 take both to 30. Half of
  // 25 counts as 12, so 6 lies midway and goes up to 12. Below zero the result leans towards zero:
  // -20 gives 0 and not -25. A half cell of PPC 1 is 0, which leaves the point unsnapped.
  const Case cases[] = {{20, false, 27, 20},
                        {20, false, 33, 40},
                        {20, false, 95, 100},
                        {20, false, 71, 80},
                        {20, true, 27, 30},
                        {20, true, 33, 30},
                        {20, true, 71, 70},
                        {25, false, 12, 0},
                        {25, false, 13, 25},
                        {25, false, -20, 0},
                        {25, true, 6, 12},
                        {25, true, 7, 12},
                        // The grid line nearest the 32-bit limits may lie beyond them: held there.
                        {25, false, INT32_MAX, INT32_MAX},
                        {20, false, INT32_MAX, 2147483640},
                        {25, false, INT32_MIN, -2147483625},
                        // Cells too small to snap to leave the point where it is.
                        {1, true, 37, 37},
                        {0, false, 37, 37},
                        {0, true, -5, -5}};
  for (const Case& c : cases) {
    EditorSettings s;
    s.PPC = c.ppc;
    s.SnapHalf = c.half;
    EXPECT_EQ(SnapCoordinate(c.in, s), c.out) << c.ppc << (c.half ? " half " : " whole ") << c.in;
  }
  EditorSettings s;
  s.PPC = 25;
  // Widened before the multiplication, which would overflow int32. 42949672940 / 25 is
  // 1717986917.6, so the nearest line is 1717986918 * 25.
  EXPECT_EQ(SnapCoordinate64(int64_t{INT32_MAX} * 20, s), 42949672950);  // item positions far off the canvas
}

}  // namespace
}  // namespace editor
