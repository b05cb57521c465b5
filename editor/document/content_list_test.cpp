/*
 * Checks the content list's rows, copy text and print output against worked sizes. Document builds
 * a small layout from items made by MakeItem, and ContentListRows turns it into rows. The copy and
 * print tests mostly write their rows by hand and read back what FakeEditorPort recorded, so they
 * need no real clipboard or printer.
 */
#include "editor/document/content_list.h"

#include <gtest/gtest.h>

#include "common/text_field.h"
#include "editor/document/fake_editor_port_test.h"
#include "editor/document/item_fixture_test.h"
#include "editor/document/unit_text.h"

namespace editor {
namespace {

using testing::FakeEditorPort;
using testing::MakeItem;

// The items passed in become items 1, 2 and so on, all of them live; a test can lower ItemCount
// afterwards to leave some above it.
LayoutDocument Document(std::initializer_list<LayoutItem> items) {
  LayoutDocument doc;
  for (const LayoutItem& item : items) doc.Items.push_back(item);
  doc.ItemCount = UpperBound(doc);
  return doc;
}

TEST(ContentList, SizeTextsOfBoxesAndLines) {
  EditorSettings settings;
  settings.PPC = 12;  // one pixel an inch
  settings.FPC = 1;
  struct Case {
    const char* name;
    LayoutItem item;
    const char* feet;
    const char* inches;
  };
  // At 12 pixels a foot the box's 66 pixels are 5 feet 6 inches. The circle runs from 30 to 16, so
  // its width is -14, and the sign stays on both the feet and the inches.
  const Case cases[] = {
      {"box 66 x 36", MakeItem(kShapeBox, {10, 10, 76, 46}, "a"), " 5' 6\" x 3' 0\"", " 66\" x 36\""},
      {"circle drawn backwards", MakeItem(kShapeCircle, {30, 0, 16, 12}, "b"), "-1'-2\" x 1' 0\"", "-14\" x 12\""},
      {"line 3-4-5 cells", MakeItem(kShapeLine, {0, 0, 36, 48}, "c"), " 5", ""},
      {"line rounds each extent to feet", MakeItem(kShapeLine, {0, 0, 18, 0}, "d"), " 2", ""},  // 1.5 ft -> 2
      {"line backwards", MakeItem(kShapeLine, {48, 36, 0, 0}, "e"), " 5", ""},
  };
  for (const Case& c : cases) {
    const auto rows = ContentListRows(Document({c.item}), settings);
    ASSERT_EQ(rows.size(), 1u) << c.name;
    EXPECT_EQ(rows[0].SizeFeet, c.feet) << c.name;
    EXPECT_EQ(rows[0].SizeInches, c.inches) << c.name;
  }
}

TEST(ContentList, RowsAreNewestFirstAndNameTheirItems) {
  EditorSettings settings;
  settings.PPC = 25;  // a 1-foot cell of 25 pixels
  LayoutItem odd = MakeItem(7, {0, 0, 1, 1}, "odd");
  LayoutItem second = MakeItem(kShapeCircle, {0, 0, 25, 25}, "2");
  second.Selected = 1;
  LayoutDocument doc =
      Document({MakeItem(kShapeBox, {0, 0, 25, 50}, "1"), second, odd, MakeItem(kShapeLine, {0, 0, 0, 25}, "4"),
                MakeItem(kShapeBox, {0, 0, 1, 1}, "removed")});
  // The fifth item stays in the array but above ItemCount, so it must get no row.
  doc.ItemCount = 4;
  const auto rows = ContentListRows(doc, settings);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Description, "4");
  EXPECT_EQ(rows[1].Description, "2");
  EXPECT_EQ(rows[2].Description, "1");
  EXPECT_TRUE(rows[1].Checked);
  EXPECT_FALSE(rows[0].Checked);
  EXPECT_EQ(RowItem(rows, 0), 4);
  EXPECT_EQ(RowItem(rows, 1), 2);  // the item of another kind takes no row and shifts nothing
  EXPECT_EQ(RowItem(rows, 2), 1);
  EXPECT_EQ(RowItem(rows, 3), 0);
  EXPECT_EQ(RowItem(rows, -1), 0);
  EXPECT_EQ(rows[2].SizeFeet, " 1' 0\" x 2' 0\"");
}

TEST(ContentList, CopyListPadsDescriptionsToFortyCharacters) {
  const std::string forty(40, 'x');
  // Stühle has 6 characters in 7 bytes, so it needs 34 blanks. The 41-character description gets
  // none; the blank before its 3 belongs to the size text.
  std::vector<ContentRow> rows = {
      {1, "Chair", " 2' 0\" x 2' 0\"", "", false}, {2, "Stühle", " 1", "", false}, {3, forty + "y", " 3", "", false}};
  const std::string text = CopyListText(rows);
  EXPECT_EQ(text, "\r\nChair" + std::string(35, ' ') + " 2' 0\" x 2' 0\"" +  //
                      "\r\nStühle" + std::string(34, ' ') + " 1" +           //
                      "\r\n" + forty + "y 3");
  EXPECT_EQ(CopyListText({}), "");
  FakeEditorPort port;
  CopyList({}, port);
  EXPECT_EQ(port.Clipboard, "");
}

TEST(ContentList, PrintListFillsPagesOfFiftyRows) {
  std::vector<ContentRow> rows;
  // These names have at most 8 characters, so the 12 characters given to row 3 below decide where
  // the size column starts.
  for (int i = 0; i < 120; ++i) rows.push_back({i + 1, "Item " + std::to_string(i), " 1", "", false});
  rows[3].Description = "ÄÄÄÄÄÄÄÄÄÄÄÄ";  // wider than its characters: the size moves to the next line
  EditorSettings settings;
  settings.Landscape = 0;
  FakeEditorPort port;
  PrintList(rows, settings, port);
  ASSERT_EQ(port.PrintRequests.size(), 1u);
  EXPECT_FALSE(port.PrintRequests[0].Landscape);
  EXPECT_EQ(port.PrintJobsEnded, 1);
  // Pages count from 1, so entry 0 stays unused. Descriptions are printed at X 0 and sizes are
  // not, so counting X 0 counts rows.
  int perPage[4] = {};
  for (const auto& line : port.Printer.Lines) perPage[line.Page] += line.X == 0 ? 1 : 0;
  EXPECT_EQ(perPage[1], 50);
  EXPECT_EQ(perPage[2], 50);
  EXPECT_EQ(perPage[3], 20);
  // D = 12 characters: sizes start at column 17, 16 average widths in.
  const auto& lines = port.Printer.Lines;
  EXPECT_EQ(lines[1].X, 160);
  EXPECT_EQ(lines[1].Y, lines[0].Y);
  // Each row prints two texts, so row 3 has entries 6 and 7, and row 4 starts at 8.
  EXPECT_EQ(lines[7].Text, " 1");
  EXPECT_EQ(lines[7].Y, lines[6].Y + 40);  // after the over-wide description
  EXPECT_EQ(lines[8].Y, lines[7].Y + 40);

  FakeEditorPort cancelled;
  // With no printer to draw on, PrintList must return early and not call EndPrint.
  cancelled.PrinterAvailable = false;
  PrintList(rows, settings, cancelled);
  EXPECT_EQ(cancelled.PrintJobsEnded, 0);
}

// With metric units the size columns are headed and filled in metres and centimetres, each item at
// its own ScaleFactor; the copy and the summary take the metric column.
TEST(ContentList, MetricRowsHeadingsAndCopy) {
  EditorSettings settings;
  settings.Units = kUnitsMetric;
  LayoutItem zoomed = MakeItem(kShapeBox, {0, 0, 480, 400}, "zoomed");  // 12' x 10' at 40 a foot
  zoomed.ScaleFactor = 40;
  // At 20 pixels a foot, 240 pixels are 12 feet or 3.6576 m, shown as 3.66. The line's 60 and 80
  // make 100 pixels, 5 feet. The circle's -10 pixels are -0.5 feet, shown as -0.15 m.
  const auto rows = ContentListRows(
      Document({MakeItem(kShapeBox, {0, 0, 240, 200}, "room"), zoomed, MakeItem(kShapeLine, {0, 0, 60, 80}, "wall"),
                MakeItem(kShapeCircle, {10, 10, 0, 0}, "back")}),
      settings);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[3].SizeFeet, "3.66 m x 3.05 m");
  EXPECT_EQ(rows[3].SizeInches, "366 x 305 cm");
  EXPECT_EQ(rows[2].SizeFeet, "3.66 m x 3.05 m");
  EXPECT_EQ(rows[1].SizeFeet, "1.52 m");  // a 5' line
  EXPECT_EQ(rows[1].SizeInches, "152 cm");
  EXPECT_EQ(rows[0].SizeFeet, "-0.15 m x -0.15 m");
  // Four characters and 36 blanks make 40; metric sizes start without the blank that feet texts
  // have.
  EXPECT_EQ(CopyListText({rows[3]}), "\r\nroom" + std::string(36, ' ') + "3.66 m x 3.05 m");
  EXPECT_STREQ(SizeColumnHeadings(kUnitsMetric).first, "Size (m)");
  EXPECT_STREQ(SizeColumnHeadings(kUnitsMetric).second, "Size (cm)");
  EXPECT_STREQ(SizeColumnHeadings(kUnitsFeetInches).first, "Size (Ft)");
  EXPECT_STREQ(SizeColumnHeadings(kUnitsFeetInches).second, "Size (In)");
}

}  // namespace
}  // namespace editor
