#include "editor/features/item_properties.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "common/text_field.h"
#include "editor/document/unit_text.h"

namespace editor {
namespace {

// A document with one library item whose picture is listed (in other capitals) and cached in slot 3.
struct DialogFixture : ::testing::Test {
  LayoutDocument doc;
  std::vector<std::string> images{"Bed.png", "chair.png", "table.png"};
  int32_t cacheCalls = 0;
  // Only the list's own spelling gives slot 3; any other name, the empty one included, gives 7.
  // ImagePos therefore reveals which name was passed.
  AddImageFn addImage = [this](const std::string& name) {
    ++cacheCalls;
    return name == "chair.png" ? 3 : 7;
  };

  void SetUp() override {
    LayoutItem item;
    item.Shape = kShapeBox;
    item.X2 = 40;
    item.Y2 = 20;
    // At 20 units a foot the 40 x 20 box is 2 feet by 1 foot.
    item.ScaleFactor = 20;
    item.ShowImage = 1;
    item.FillStyle = 2;
    item.FGColor = 0x0000FF;
    item.BGColor = 0xFFFFFF;
    item.DescColor = 0x8B0000;
    common::SetFieldText(item.Image, "CHAIR.PNG");
    common::SetFieldText(item.Desc, "Chair");
    item.ImagePos = 3;
    // A new document already has an entry at index 0, so this item lands in slot 1, the first live
    // one.
    doc.Items.push_back(item);
    doc.ItemCount = 1;
  }
};

TEST_F(DialogFixture, OpeningShowsTheItemAndMatchesThePictureWithoutRegardToCase) {
  ItemDialogValues v = OpenItemDialog(doc.Items[1], images);
  EXPECT_EQ(v.Desc, "Chair");
  EXPECT_EQ(v.BorderColor, 0x0000FF);
  EXPECT_EQ(v.BackgroundColor, 0xFFFFFF);
  EXPECT_EQ(v.DescColor, 0x8B0000);
  EXPECT_EQ(v.FillIndex, 2);
  EXPECT_EQ(v.ImageIndex, 1);
  EXPECT_TRUE(v.ShowImage);
  EXPECT_FALSE(v.ShowBorder);
}

TEST_F(DialogFixture, SavingUntouchedKeepsDirtyButWritesTheListsSpelling) {
  // The first save rewrites "CHAIR.PNG" as the list spells it, which is a change.
  ApplyItemDialog(doc, 1, OpenItemDialog(doc.Items[1], images), images, addImage);
  EXPECT_EQ(common::FieldText(doc.Items[1].Image), "chair.png");
  // Both starting values are needed: 0 shows that an unchanged save does not set Dirty, and 1 that
  // it does not clear it.
  for (int32_t dirty : {0, 1}) {
    doc.Dirty = dirty;
    EXPECT_FALSE(ApplyItemDialog(doc, 1, OpenItemDialog(doc.Items[1], images), images, addImage));
    EXPECT_EQ(doc.Dirty, dirty);
  }
  EXPECT_EQ(doc.Items[1].ImagePos, 3);
}

TEST_F(DialogFixture, ChangingOnlyTheDescriptionColourSetsDirty) {
  // Storing the list's spelling first leaves the colour as the sole difference; otherwise the
  // rewritten picture name would set Dirty by itself.
  common::SetFieldText(doc.Items[1].Image, "chair.png");
  ItemDialogValues v = OpenItemDialog(doc.Items[1], images);
  v.DescColor = 0x00FF00;
  EXPECT_TRUE(ApplyItemDialog(doc, 1, v, images, addImage));
  EXPECT_EQ(doc.Dirty, 1);
  EXPECT_EQ(doc.Items[1].DescColor, 0x00FF00);
}

TEST_F(DialogFixture, FillStyleOutsideTheListOpensWithNoEntryAndSavesMinusOne) {
  // The list has entries 0 to 6, so 9 matches none of them.
  doc.Items[1].FillStyle = 9;
  ItemDialogValues v = OpenItemDialog(doc.Items[1], images);
  EXPECT_EQ(v.FillIndex, -1);
  ApplyItemDialog(doc, 1, v, images, addImage);
  EXPECT_EQ(doc.Items[1].FillStyle, -1);
}

TEST_F(DialogFixture, LongDescriptionIsCutTo39Characters) {
  ItemDialogValues v = OpenItemDialog(doc.Items[1], images);
  v.Desc = std::string(45, 'd');
  ApplyItemDialog(doc, 1, v, images, addImage);
  EXPECT_EQ(common::FieldText(doc.Items[1].Desc), std::string(39, 'd'));
}

TEST_F(DialogFixture, UnlistedPictureOpensWithNoneAndSavingClearsIt) {
  common::SetFieldText(doc.Items[1].Image, "gone.png");
  ItemDialogValues v = OpenItemDialog(doc.Items[1], images);
  EXPECT_EQ(v.ImageIndex, -1);
  ApplyItemDialog(doc, 1, v, images, addImage);
  EXPECT_EQ(common::FieldText(doc.Items[1].Image), "");
  // The empty name still goes through addImage, whose answer 7 replaces the old slot 3.
  EXPECT_EQ(doc.Items[1].ImagePos, 7);
}

TEST_F(DialogFixture, SwitchesAndTransparencyAreWrittenAsZeroOrOne) {
  ItemDialogValues v = OpenItemDialog(doc.Items[1], images);
  v.ShowBorder = v.ShowDesc = v.Rounded = v.BGTransparent = true;
  v.ShowImage = false;
  ApplyItemDialog(doc, 1, v, images, addImage);
  const LayoutItem& item = doc.Items[1];
  EXPECT_EQ((std::array{item.ShowBorder, item.ShowDesc, item.ShowImage, item.Rounded, item.BGTransparent}),
            (std::array{1, 1, 0, 1, 1}));
}

TEST_F(DialogFixture, ASlotOutsideTheLiveItemsIsLeftAlone) {
  LayoutDocument before = doc;
  // Slot 0 lies below the first live item, 2 is one past the only item, and -1 is negative.
  for (int32_t slot : {0, 2, -1}) EXPECT_FALSE(ApplyItemDialog(doc, slot, ItemDialogValues{}, images, addImage));
  EXPECT_EQ(doc.Items, before.Items);
  // No cache call shows that the slot is refused before any value is written or picture looked up.
  EXPECT_EQ(cacheCalls, 0);
}

TEST_F(DialogFixture, MetricUnitsOpenTheSizesInMetresAtTheItemsOwnScale) {
  EXPECT_FALSE(OpenItemDialog(doc.Items[1], images).Sizes);
  LayoutItem& item = doc.Items[1];
  // Width 40, depth 20, height 50 and elevation -10 units at 10 a foot are 4, 2, 5 and -1 feet.
  // Starting X1 at 10 shows that the width is a difference and not X2 itself.
  item.X1 = 10, item.X2 = 50, item.Y2 = 20, item.ZHeight = 50, item.ZPosition = -10;
  item.ScaleFactor = 10;  // drawn at 50%: 40 units are 4 feet
  ItemDialogValues v = OpenItemDialog(item, images, kUnitsMetric);
  ASSERT_TRUE(v.Sizes);
  EXPECT_EQ(*v.Sizes, (ItemDialogSizes{"1.22 m", "0.61 m", "1.52 m", "-0.30 m"}));
  EXPECT_EQ(v.OpenedSizes, v.Sizes);
  item.Shape = kShapeLine;
  // A line opens with empty width and depth, but its height and elevation are still offered.
  EXPECT_EQ(*OpenItemDialog(item, images, kUnitsMetric).Sizes, (ItemDialogSizes{"", "", "1.52 m", "-0.30 m"}));
  item.ScaleFactor = 0;  // no real size to show
  EXPECT_FALSE(OpenItemDialog(item, images, kUnitsMetric).Sizes);
}

TEST_F(DialogFixture, ChangedSizeFieldsAreSetInItemUnitsAndUntouchedOnesKeepTheirRecord) {
  // The item: 40 x 20 units at 20 a foot, X1 = 5 so that the width is measured from it.
  struct Case {
    std::string ItemDialogSizes::*Field;
    std::string Text;
    int32_t X2, Y2, ZHeight, ZPosition;
  };
  // Each row lists all four results, so a change that spills into another field fails too. Some
  // rows round back to the starting number: "0.3" is 0.98 feet or 19.7 units, hence 20, whereas
  // reading it as feet would give 6.
  const Case cases[] = {
      {&ItemDialogSizes::Width, "1 m", 5 + 66, 20, 50, 0},  // 3.28 ft x 20 = 65.6
      {&ItemDialogSizes::Width, "2'6\"", 5 + 50, 20, 50, 0},
      {&ItemDialogSizes::Depth, "76 cm", 45, 50, 50, 0},  // 2.49 ft
      {&ItemDialogSizes::Depth, "0.3", 45, 20, 50, 0},    // a plain number is metres
      {&ItemDialogSizes::Height, "760 mm", 45, 20, 50, 0},
      {&ItemDialogSizes::Height, "30\"", 45, 20, 50, 0},
      {&ItemDialogSizes::Height, "8'", 45, 20, 160, 0},
      {&ItemDialogSizes::Elevation, "-0.5'", 45, 20, 50, -10},
      {&ItemDialogSizes::Width, "0.1 mm", 5 + 1, 20, 50, 0},  // under one unit keeps one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    LayoutItem& item = doc.Items[1];
    // The same record serves every case, so the sizes of the previous one must be undone before
    // the dialog opens.
    item.X1 = 5, item.X2 = 45, item.Y1 = 0, item.Y2 = 20, item.ZHeight = 50, item.ZPosition = 0;
    ItemDialogValues v = OpenItemDialog(item, images, kUnitsMetric);
    (*v.Sizes).*c.Field = c.Text;
    EXPECT_TRUE(CheckItemSizes(v));
    ApplyItemDialog(doc, 1, v, images, addImage);
    EXPECT_EQ((std::array{item.X2, item.Y2, item.ZHeight, item.ZPosition}),
              (std::array{c.X2, c.Y2, c.ZHeight, c.ZPosition}));
  }
  // Rounded metres shown and saved untouched leave the record's exact units alone.
  doc.Items[1].X2 = 44;
  // The width of 39 units opens as "0.59 m". The loop has already stored the list's spelling of
  // the picture, so that cannot count as a change here.
  EXPECT_FALSE(ApplyItemDialog(doc, 1, OpenItemDialog(doc.Items[1], images, kUnitsMetric), images, addImage));
  EXPECT_EQ(doc.Items[1].X2, 44);
}

TEST_F(DialogFixture, SizesThatDoNotReadAreRefusedNamingTheField) {
  struct Case {
    std::string ItemDialogSizes::*Field;
    std::string Text;
    std::string Reason;
  };
  // Each reason is matched only as a prefix, so a row may give just the field name and leave the
  // parser's wording open.
  const Case cases[] = {
      {&ItemDialogSizes::Width, "12 furlongs", "Width: \"12 furlongs\" is not a size"},
      {&ItemDialogSizes::Depth, "", "Depth: "},
      {&ItemDialogSizes::Height, "0 cm", "Height must be more than 0."},
      {&ItemDialogSizes::Width, "-2'", "Width must be more than 0."},
      {&ItemDialogSizes::Elevation, "high", "Elevation: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    ItemDialogValues v = OpenItemDialog(doc.Items[1], images, kUnitsMetric);
    (*v.Sizes).*c.Field = c.Text;
    const common::Status checked = CheckItemSizes(v);
    ASSERT_FALSE(checked);
    EXPECT_EQ(checked.Reason().substr(0, c.Reason.size()), c.Reason);
  }
  // A line's extent is not the dialog's to set.
  doc.Items[1].Shape = kShapeLine;
  ItemDialogValues v = OpenItemDialog(doc.Items[1], images, kUnitsMetric);
  // If it were applied, 3 m would be about 197 units at this scale; X2 staying at 40 shows that
  // the width of a line is ignored.
  v.Sizes->Width = "3 m";
  ApplyItemDialog(doc, 1, v, images, addImage);
  EXPECT_EQ(doc.Items[1].X2, 40);
}

TEST(ImageList, ListsTheFolderSortedOrSaysNoImagesFound) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  auto folder = std::filesystem::temp_directory_path() / ("rv_image_list_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  // The folder does not exist yet at this point; the next check repeats the result for one that
  // exists but is empty.
  EXPECT_EQ(LoadImageList(folder), std::vector<std::string>{"No images found!"});
  std::filesystem::create_directories(folder);
  EXPECT_EQ(LoadImageList(folder), std::vector<std::string>{"No images found!"});
  // The files are created in reverse of the expected order, so the result depends on sorting.
  for (const char* name : {"sofa.png", "Bed.png"}) std::ofstream(folder / name) << "x";
  EXPECT_EQ(LoadImageList(folder), (std::vector<std::string>{"Bed.png", "sofa.png"}));
  std::filesystem::remove_all(folder);
}

// A record stores its fill as a position in this list, so reordering the names would change what
// saved items mean.
TEST(FillStyles, SevenNamesInFillStyleOrder) {
  std::vector<std::string> names = LoadFillStyles();
  ASSERT_EQ(names.size(), 7u);
  EXPECT_EQ(names[0], "Solid");
  EXPECT_EQ(names[6], "Diagonal Crossed Lines");
}

TEST(ItemAtViewPoint, FindsTheTopMostItemScaledToTheViewWithRightAndBottomEdgesOutside) {
  LayoutDocument doc;
  LayoutItem low;
  low.X1 = 0, low.Y1 = 0, low.X2 = 100, low.Y2 = 100, low.ScaleFactor = 20;
  LayoutItem high = low;
  // Its corners 50 and 100 double to 100 and 200 in the view, so it only touches the lower item,
  // which spans 0 to 100.
  high.X1 = 50, high.Y1 = 50, high.ScaleFactor = 10;  // at SF 20 drawn twice as large
  doc.Items = {LayoutItem{}, low, high, high};
  // Slot 3 covers the same area as slot 2, so getting 2 below shows that slots past ItemCount are
  // not searched.
  doc.ItemCount = 2;  // slot 3 is the undo stack
  EXPECT_EQ(ItemAtViewPoint(doc, 20, 10, 10), 1);
  // The point is on the lower item's right and bottom edges, which are outside, and on the upper
  // item's left and top edges, which are inside.
  EXPECT_EQ(ItemAtViewPoint(doc, 20, 100, 100), 2);
  EXPECT_EQ(ItemAtViewPoint(doc, 20, 199, 199), 2);
  EXPECT_EQ(ItemAtViewPoint(doc, 20, 200, 150), 0);
  EXPECT_EQ(ItemAtViewPoint(doc, 20, 99, 50), 1);
}

}  // namespace
}  // namespace editor
