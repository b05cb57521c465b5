/*
 * Checks the content list's texts and its printing against small layouts made in memory. Item and
 * Grid build the inputs, with PPC and FPC chosen so that sizes come out in round numbers.
 * FakePrinter records where each text lands and on which page, and PrintingPort hands it out or
 * plays a cancelled dialog. Printing can thus be checked without a printer.
 */
#include "editor/shell/content_list.h"

#include <gtest/gtest.h>

#include "common/text_field.h"

namespace editor {
namespace {

LayoutItem Item(int32_t shape, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const char* desc = "") {
  LayoutItem item;
  item.Shape = shape;
  item.X1 = x1;
  item.Y1 = y1;
  item.X2 = x2;
  item.Y2 = y2;
  // The size texts do not read ScaleFactor; they depend on the corners, PPC and FPC.
  item.ScaleFactor = 20;
  common::SetFieldText(item.Desc, desc);
  return item;
}

EditorSettings Grid(int32_t ppc, int32_t fpc) {
  EditorSettings s;
  s.PPC = ppc;
  s.FPC = fpc;
  return s;
}

// The second box runs from x 14 back to 0. Its width of -14 inches splits into -1 foot and -2
// inches, so both parts carry the minus sign, where other numbers have a leading blank.
TEST(ContentList, SizeTextsInFeetAndInches) {
  struct Case {
    LayoutItem item;
    const char* feet;
    const char* inches;
  };
  // PPC 12, FPC 1: one pixel is one inch.
  const Case cases[] = {
      {Item(kShapeBox, 0, 0, 66, 36), " 5' 6\" x 3' 0\"", " 66\" x 36\""},
      {Item(kShapeBox, 14, 0, 0, 12), "-1'-2\" x 1' 0\"", "-14\" x 12\""},
  };
  for (const Case& c : cases) {
    const FeetText t = ListSizeText(c.item, Grid(12, 1));
    EXPECT_EQ(t.Feet, c.feet);
    EXPECT_EQ(t.Inches, c.inches);
  }
}

TEST(ContentList, RowsAreNewestFirstAndLinesShowWholeFeet) {
  LayoutDocument doc;
  doc.Items.push_back(Item(kShapeBox, 0, 0, 25, 25, "one"));
  doc.Items.push_back(Item(kShapeLine, 0, 0, 75, 100, "two"));
  doc.Items.push_back(Item(kShapeCircle, 0, 0, 50, 25, "three"));
  doc.Items.push_back(Item(kShapeBox, 0, 0, 1, 1, "removed"));  // undo stack
  // Slot 3 is "three", the third item pushed, because a new document already holds slot 0.
  doc.Items[3].Selected = 1;
  // Leaves slot 4 above the count, so "removed" must not appear among the rows.
  doc.ItemCount = 3;
  const std::vector<ListRow> rows = ListRows(doc, Grid(25, 1));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Desc, "three");
  EXPECT_TRUE(rows[0].Checked);
  EXPECT_EQ(rows[1].Desc, "two");
  // 75 and 100 pixels at 25 a foot are legs of 3 and 4 feet, which gives 5.
  EXPECT_EQ(rows[1].FeetText, " 5");
  EXPECT_EQ(rows[1].InchText, "");
  EXPECT_EQ(rows[2].Item, 1);
  EXPECT_FALSE(rows[2].Checked);
}

TEST(ContentList, CopyListPadsDescriptionsToForty) {
  EXPECT_EQ(CopyListText({}), "");
  ListRow row{1, "Chair", " 1' 6\" x 1' 6\"", " 18\" x 18\"", false};
  // "Chair" has 5 characters, so 35 blanks fill it up to 40.
  EXPECT_EQ(CopyListText({row}), "\r\nChair" + std::string(35, ' ') + " 1' 6\" x 1' 6\"");
  // At 45 characters the description is neither padded nor cut, and the feet text follows it
  // directly.
  row.Desc = std::string(45, 'd');
  EXPECT_EQ(CopyListText({row}), "\r\n" + row.Desc + row.FeetText);
}

// TextWidth is 5 a byte, the same as the average width, so no description here reaches its feet
// column and each row stays on one line.
class FakePrinter : public common::PrinterPort {
 public:
  int32_t PageWidth() const override { return 1000; }
  int32_t PageHeight() const override { return 1000; }
  int32_t LineHeight() const override { return 10; }
  int32_t AverageCharWidth() const override { return 5; }
  int32_t TextWidth(const std::string& text) const override { return 5 * static_cast<int32_t>(text.size()); }
  void Text(int32_t x, int32_t y, const std::string& text) override { texts.push_back({x, y, text, pages}); }
  void Image(int32_t, int32_t, int32_t, int32_t, const common::PixelImage&) override {}
  void Frame(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void NewPage() override { ++pages; }
  struct Placed {
    int32_t x, y;
    std::string text;
    int32_t page;
  };
  std::vector<Placed> texts;
  // Starts at 1 because the first page needs no NewPage call.
  int32_t pages = 1;
};

class PrintingPort : public common::UiPort {
 public:
  common::PrinterPort* BeginPrint(const common::PrintRequest& request) override {
    landscape = request.Landscape;
    // The printer is a member of the port, so the pointer is valid only while the port lives.
    return cancel ? nullptr : &printer;
  }
  void EndPrint() override { ended = true; }
  FakePrinter printer;
  bool cancel = false, ended = false, landscape = false;
};

TEST(ContentList, PrintListPutsFiftyRowsOnAPage) {
  std::vector<ListRow> rows(120, ListRow{1, "Desk", " 2' 0\" x 1' 0\"", "", false});
  rows[0].Desc = "Long desk";
  PrintingPort port;
  EditorSettings settings;
  settings.Landscape = 0;
  PrintList(rows, settings, port);
  EXPECT_TRUE(port.ended);
  EXPECT_FALSE(port.landscape);
  // 120 rows fill pages of 50, 50 and 20.
  EXPECT_EQ(port.printer.pages, 3);
  // Two texts a row, description first, so row r (from 0) begins at element 2 * r.
  ASSERT_EQ(port.printer.texts.size(), 240u);
  EXPECT_EQ(port.printer.texts[1].x, (9 + 4) * 5);  // column D + 5 with D = 9
  EXPECT_EQ(port.printer.texts[2 * 50].page, 2);
  EXPECT_EQ(port.printer.texts[2 * 50].y, 0);
  EXPECT_EQ(port.printer.texts.back().page, 3);
  PrintingPort cancelled;
  cancelled.cancel = true;
  PrintList(rows, settings, cancelled);
  // EndPrint must not follow a BeginPrint that returned null.
  EXPECT_FALSE(cancelled.ended);
}

}  // namespace
}  // namespace editor
