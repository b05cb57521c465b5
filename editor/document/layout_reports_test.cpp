/*
 * Pins the exact bytes of the layout listings and content summaries, so a change in spacing, line
 * ends or order fails here. The text builders are called on small documents or hand-made rows and
 * compared with literals. Printing goes through a fake port that records each line with its page
 * and position, and the file tests write the item list and read it back. Documents here follow the
 * rule that live items occupy slots 1 to ItemCount, while slots above that are removed items still
 * held on the undo stack.
 */
#include "editor/document/layout_reports.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/atomic_file.h"
#include "common/text_field.h"
#include "editor/document/fake_editor_port_test.h"
#include "editor/document/item_fixture_test.h"
#include "editor/document/scratch_folder_test.h"
#include "editor/document/unit_text.h"

namespace editor {
namespace {

using testing::FakeEditorPort;

// Builds five named items, then lowers only the count. Items 4 and 5 stay in their slots, which
// gives the listing a live count (3) that differs from its second number (5).
LayoutDocument ThreeLiveTwoRemoved() {
  LayoutDocument doc;
  EditorSettings settings;
  for (int i = 1; i <= 5; ++i) {
    AddDrawnItem(doc, settings, kShapeBox, {0, 0, 10, 10});
    common::SetFieldText(doc.Items[i].Desc, "Item" + std::to_string(i));
  }
  doc.ItemCount = 3;
  return doc;
}

TEST(LayoutReports, ItemListingFieldByField) {
  LayoutItem item;
  item.Shape = kShapeCircle;
  item.X1 = 10;
  item.Y1 = -5;
  item.X2 = 200;
  item.Y2 = 30;
  item.ZHeight = 50;
  item.ZPosition = 20;
  item.ScaleFactor = 20;
  item.ShowBorder = 1;
  item.BGColor = 16777215;
  item.FGColor = -1;
  item.DescColor = 9109504;
  item.FillStyle = 3;
  item.TextPos = 2;
  item.TextRot = 1;
  item.Theta = 45;
  item.ImagePos = 3;
  item.Selected = 1;
  common::SetFieldText(item.Desc, "Table");
  common::SetFieldText(item.Image, "table.png");
  common::SetFieldText(item.Group, "{ABC}");
  // A number carries a leading space where a minus sign would stand, so " 10" and "-5" join as "
  // 10-5" with no other separator. Codes with a known name, such as FillStyle 3 and TextPos 2,
  // print as words, the others as numbers.
  EXPECT_EQ(ItemListing(item),
            "\r\nDesc:\t\tTable"
            "\r\nShape:\t\tCircle"
            "\r\nBounding Rect:\t 10-5 200 30"
            "\r\nz (3D Height):\t 50"
            "\r\nz (3D Position):\t 20"
            "\r\nScale Factor:\t 20"
            "\r\nRounded:\t\t 0"
            "\r\nShowBorder:\t 1"
            "\r\nShowDesc:\t 0"
            "\r\nShowImage:\t 0"
            "\r\nBGTransparent:\t 0"
            "\r\nBGColor:\t\t 16777215"
            "\r\nFGColor:\t\t-1"
            "\r\nDescColor:\t 9109504"
            "\r\nFillStyle:\t\tUpwardDiagonal"
            "\r\nGroup:\t\t{ABC}"
            "\r\nTextPos:\t\tBottom"
            "\r\nTextRot:\t\t 1"
            "\r\nTheta:\t\t 45"
            "\r\nImage:\t\ttable.png"
            "\r\nImagePos:\t 3"
            "\r\nSelected:\t\t 1");

  // Shape, FillStyle and TextPos codes without a name leave the value blank but keep the label
  // line. An empty group or picture gets a placeholder instead.
  LayoutItem plain;
  plain.Shape = 9;
  plain.FillStyle = 7;
  plain.TextPos = 3;
  plain.ImagePos = 5;
  const std::string text = ItemListing(plain);
  EXPECT_NE(text.find("\r\nShape:\t\t\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nFillStyle:\t\t\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nTextPos:\t\t\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nGroup:\t\t<none>\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nImage:\t\t<not specified>\r\nImagePos:\t<not specified>\r\n"), std::string::npos);
}

TEST(LayoutReports, FullListingCountsTheUndoStackAndListsTopDown) {
  const std::string text = FullListing(ThreeLiveTwoRemoved());
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(
      text.rfind("Number Items:   3/5\r\n\r\n----- Item  3-------------------------------------\r\nDesc:\t\tItem3", 0),
      0u)
      << text.substr(0, 80);
  const auto third = text.find("Item3");
  const auto second = text.find("----- Item  2---");
  const auto first = text.find("----- Item  1---");
  EXPECT_LT(third, second);
  EXPECT_LT(second, first);
  EXPECT_EQ(text.find("Item4"), std::string::npos);
  // An empty document still yields the header line, with no separator after it.
  EXPECT_EQ(FullListing(LayoutDocument{}), "Number Items:   0/0\r\n");
}

TEST(LayoutReports, SummaryCountsEqualDescriptionAndSize) {
  const std::string chair = " 2' 0\" x 2' 0\"";
  const std::string table = " 6' 0\" x 3' 0\"";
  // Equal rows are deliberately not neighbours, so the counting cannot rely on adjacent
  // duplicates.
  std::vector<ContentRow> rows = {{4, "Table", table, "", false},
                                  {3, "Chair", chair, "", false},
                                  {2, "Table", table, "", false},
                                  {1, "Chair", chair, "", false}};
  EXPECT_EQ(ContentSummaryText(rows), "Total Items:  4\r\n\r\nChair " + chair + "   2\r\nTable " + table + "   2");
  // Byte order, case-sensitive: upper-case letters sort before lower-case ones; the size is part of the key.
  rows = {{3, "bed", " 1", "", false}, {2, "Bed", " 1", "", false}, {1, "Bed", " 2", "", false}};
  EXPECT_EQ(ContentSummaryText(rows), "Total Items:  3\r\n\r\nBed  1   1\r\nBed  2   1\r\nbed  1   1");
  EXPECT_EQ(ContentSummaryText({}), "Total Items:  0\r\n");
}

TEST(LayoutReports, SummaryPrintsFiftyRunsAPage) {
  std::vector<ContentRow> rows;
  // Starting at 1000 keeps every number four digits long, so byte order equals numeric order and
  // row i is printed as line i + 1. With plain 0 to 119, "Item 10" would sort before "Item 2".
  for (int i = 0; i < 120; ++i) rows.push_back({i + 1, "Item " + std::to_string(1000 + i), " 1", "", false});
  EditorSettings settings;
  FakeEditorPort port;
  PrintContentSummary(rows, settings, port);
  EXPECT_TRUE(port.PrintRequests[0].Landscape);
  const auto& lines = port.Printer.Lines;
  // One total line plus 120 distinct rows. The blank line of the text form is not printed, so the
  // first row follows the total directly.
  ASSERT_EQ(lines.size(), 121u);
  EXPECT_EQ(lines[0].Text, "Total Items:  120");
  EXPECT_EQ(lines[1].Text, "Item 1000  1   1");
  // A new page before run lines 50 and 100.
  EXPECT_EQ(lines[49].Page, 1);
  EXPECT_EQ(lines[50].Page, 2);
  EXPECT_EQ(lines[50].Y, 0);
  EXPECT_EQ(lines[99].Page, 2);
  EXPECT_EQ(lines[100].Page, 3);
  EXPECT_EQ(port.PrintJobsEnded, 1);
  EXPECT_TRUE(port.Messages.empty());
}

// These tests use paths relative to the current directory, and one removes the whole tempfiles
// folder there.
class ItemListFile : public testing::ScratchFolderTest {};

TEST_F(ItemListFile, WriteItemListWritesTheFileOrSaysWhyNot) {
  const LayoutDocument doc = ThreeLiveTwoRemoved();
  ASSERT_TRUE(WriteItemList(doc).Ok());
  EXPECT_EQ(common::ReadWholeFile(kItemListFile), FullListing(doc) + "\r\n");  // plain ASCII either way

  std::filesystem::remove_all("tempfiles");
  // A plain file now holds the folder's name, so itemlist.txt cannot be opened beneath it. The
  // temporary stream closes at the end of the statement, before the write is tried.
  std::ofstream("tempfiles") << "not a folder";
  const common::Status refused = WriteItemList(doc);
  ASSERT_FALSE(refused.Ok());
  EXPECT_NE(refused.Reason().find("itemlist.txt"), std::string::npos) << refused.Reason();
}

// The file holds the records' Windows-1252 bytes, as the layout and scene files do; the message box
// shows the same characters as UTF-8.
TEST_F(ItemListFile, TextFieldsAreWrittenInWindows1252) {
  LayoutDocument doc;
  AddDrawnItem(doc, EditorSettings{}, kShapeBox, {0, 0, 10, 10});
  common::SetFieldText(doc.Items[1].Desc, "Stühle € 2");
  common::SetFieldText(doc.Items[1].Image, "café.png");
  common::SetFieldText(doc.Items[1].Group, "Küche");
  ASSERT_TRUE(WriteItemList(doc).Ok());
  const std::optional<std::string> file = common::ReadWholeFile(kItemListFile);
  ASSERT_TRUE(file.has_value());
  EXPECT_NE(file->find("\r\nDesc:\t\tSt\xFChle \x80 2\r\n"), std::string::npos);
  // The literal is split because "c" is a hex digit: unsplit, the escape would run on into "che".
  EXPECT_NE(file->find("\r\nGroup:\t\tK\xFC"
                       "che\r\n"),
            std::string::npos);
  EXPECT_NE(file->find("\r\nImage:\t\tcaf\xE9.png\r\n"), std::string::npos);
  // 0xC3 is the UTF-8 lead byte of both ü and é, so its absence shows that neither was left
  // unconverted.
  EXPECT_EQ(file->find("\xC3"), std::string::npos) << "no UTF-8 in the file";
  EXPECT_EQ(*file, common::Utf8ToCp1252(FullListing(doc) + "\r\n"));
  // The listings shown in windows keep the text as UTF-8.
  EXPECT_NE(FullListing(doc).find("Desc:\t\tStühle € 2\r\n"), std::string::npos);
  EXPECT_NE(ItemListing(doc.Items[1]).find("Desc:\t\tStühle € 2\r\n"), std::string::npos);
}

// The summary with the floor area adds one line to the summary and leaves it as it was.
TEST(LayoutReports, SummaryWithTheFloorArea) {
  LayoutDocument doc;
  // Fills the unused slot 0, so that the room lands in slot 1.
  doc.Items.resize(1);
  doc.Items.push_back(testing::MakeItem(kShapeBox, {0, 0, 240, 200}, "room"));  // 120 sq ft
  // Spans the same rectangle as the room, but a line covers no floor and adds nothing.
  doc.Items.push_back(testing::MakeItem(kShapeLine, {0, 0, 240, 200}, "wall"));
  doc.Items.push_back(testing::MakeItem(kShapeBox, {0, 0, 20, 20}, "gone"));  // on the undo stack
  // Leaves out the third box, which would add 1 sq ft and make the total 121.
  doc.ItemCount = 2;
  const std::vector<ContentRow> rows = {{2, "wall", " 16", "", false}, {1, "room", " 12' 0\" x 10' 0\"", "", false}};
  const std::string summary = ContentSummaryText(rows);
  EXPECT_EQ(ContentSummaryWithAreaText(rows, doc, kUnitsFeetInches), summary + "\r\nTotal Floor Area: 120 sq ft");
  // 120 sq ft x 0.09290304 = 11.148, rounded to two decimals.
  EXPECT_EQ(ContentSummaryWithAreaText(rows, doc, kUnitsMetric), summary + "\r\nTotal Floor Area: 11.15 m\u00b2");
}

// With metric units the listings end each item with its real size, height and elevation.
TEST(LayoutReports, MetricListingLines) {
  LayoutItem desk = testing::MakeItem(kShapeBox, {0, 0, 480, 400}, "desk");  // at 40 a foot: 12' x 10'
  // The item's own scale must be used: 480 / 40 = 12 ft = 3.66 m, and the height 100 / 40 = 2.5 ft
  // = 0.76 m.
  desk.ScaleFactor = 40;
  desk.ZHeight = 100;  // 2' 6"
  desk.ZPosition = 40;
  const std::string plain = ItemListing(desk);
  EXPECT_EQ(ItemListing(desk, kUnitsFeetInches), plain);
  EXPECT_EQ(ItemListing(desk, kUnitsMetric),
            plain + "\r\nSize (m):\t3.66 m x 3.05 m\r\nHeight (m):\t0.76 m\r\nElevation (m):\t0.30 m");
  // A line gives one length, not width by depth: 60 and 80 units at 20 a foot are 3 and 4 ft, so 5
  // ft = 1.52 m.
  LayoutItem wall = testing::MakeItem(kShapeLine, {0, 0, 60, 80}, "wall");  // 5' long
  EXPECT_NE(ItemListing(wall, kUnitsMetric).find("\r\nSize (m):\t1.52 m\r\n"), std::string::npos);
  LayoutDocument doc;
  testing::AddItem(doc, desk);
  EXPECT_NE(FullListing(doc, kUnitsMetric).find("Size (m):\t3.66 m x 3.05 m"), std::string::npos);
  EXPECT_EQ(FullListing(doc, kUnitsFeetInches).find("Size (m)"), std::string::npos);
}

}  // namespace
}  // namespace editor
