/*
 * Runs the item commands on small layouts built in memory and checks the items, Dirty and the
 * returned refreshes. Numbered builds a layout whose descriptions give each item's starting slot,
 * counted from 1. Order then shows the live items before a bar and the undo stack after it, so a
 * move between the two is visible in one string. Commands that ask the user get their answer from
 * a FakeEditorPort, which also records the request.
 */
#include "editor/document/item_commands.h"

#include <gtest/gtest.h>

#include "editor/document/unit_text.h"

#include <regex>

#include "common/text_field.h"
#include "editor/document/fake_editor_port_test.h"

namespace editor {
namespace {

using common::MessageAnswer;
using testing::FakeEditorPort;

std::string Desc(const LayoutItem& item) { return common::FieldText(item.Desc); }

// Items "1".."n", each a 40 x 40 box at the current scale; `selected` lists the selected ones.
LayoutDocument Numbered(int n, std::initializer_list<int> selected = {}) {
  LayoutDocument doc;
  EditorSettings settings;
  for (int i = 1; i <= n; ++i) {
    // Item i has its first corner at (10i, 10i), so item 3 starts as (30, 30)-(70, 70); the align
    // and duplicate tests count on these coordinates.
    AddDrawnItem(doc, settings, kShapeBox, {10 * i, 10 * i, 10 * i + 40, 10 * i + 40});
    common::SetFieldText(doc.Items[i].Desc, std::to_string(i));
  }
  // Clears whatever selection drawing has left; Dirty goes back to 0 below so that a later 1 comes
  // from the command under test.
  UnselectAll(doc);
  for (int i : selected) doc.Items[i].Selected = 1;
  doc.Dirty = 0;
  return doc;
}

std::string Order(const LayoutDocument& doc) {
  std::string text;
  // The bar follows slot ItemCount: "1 3 5|2 4 " is three live items, with 2 the next to be
  // restored. With no live items no bar is written.
  for (int32_t i = 1; i <= UpperBound(doc); ++i) text += Desc(doc.Items[i]) + (i == doc.ItemCount ? "|" : " ");
  return text;
}

TEST(ItemCommands, DeleteMovesSelectedItemsToTheBottomOfTheUndoStack) {
  LayoutDocument doc = Numbered(5, {2, 4});
  EXPECT_EQ(DeleteSelected(doc).Value(), kRefreshList | kRefreshCanvas);
  EXPECT_EQ(Order(doc), "1 3 5|2 4 ");
  EXPECT_EQ(doc.Items[4].Selected, 0);
  EXPECT_EQ(doc.Dirty, 1);
  // Restoring takes the slot just above the live items, which holds 2. It comes back unselected,
  // so the DeleteSelected that follows has nothing to work on.
  ASSERT_TRUE(RestoreLastRemoved(doc).Ok());
  EXPECT_EQ(Order(doc), "1 3 5 2|4 ");
  EXPECT_EQ(doc.Items[4].Selected, 0);

  doc.Dirty = 0;
  EXPECT_FALSE(DeleteSelected(doc).Ok());  // nothing selected: refused, nothing changed
  EXPECT_EQ(Order(doc), "1 3 5 2|4 ");
  EXPECT_EQ(doc.Dirty, 0);

  DeleteItem(doc, 1);  // the highlighted row's item, selected or not
  EXPECT_EQ(Order(doc), "3 5 2|1 4 ");
  EXPECT_EQ(DeleteItem(doc, 4), kRefreshNone);  // not a live item
}

// Delete selected, one item at a time from the top down, exactly as the steps describe it.
void DeleteStepByStep(LayoutDocument& doc) {
  // Runs from the top so that an erase shifts only slots already visited, and each item is
  // inserted beneath those deleted before it, which keeps their old order. With 2 and 4 of five
  // items selected, b = 4 gives "1 2 3 5|4 " and b = 2 then gives "1 3 5|2 4 ".
  for (int32_t b = doc.ItemCount; b >= 1; --b) {
    if (doc.Items[b].Selected != 1) continue;
    // Lowered first: once slot b is erased, ItemCount + 1 is the slot just above the remaining
    // live items, where the copy belongs.
    --doc.ItemCount;
    LayoutItem copy = doc.Items[b];
    copy.Selected = 0;
    doc.Items.erase(doc.Items.begin() + b);
    doc.Items.insert(doc.Items.begin() + doc.ItemCount + 1, copy);
  }
}

TEST(ItemCommands, DeleteMatchesTheStepByStepDeleteWithAnUndoStack) {
  const char* patterns[] = {"10100", "11111", "00001", "10000", "0110101101", "1"};
  for (const char* pattern : patterns) {
    const int n = static_cast<int>(std::string(pattern).size());
    // The two extra items are removed first, so each pattern runs against an undo stack of two
    // entries that must stay above the newly deleted ones.
    LayoutDocument doc = Numbered(n + 2);
    ASSERT_TRUE(RemoveLastAdded(doc).Ok());
    ASSERT_TRUE(RemoveLastAdded(doc).Ok());
    for (int i = 0; i < n; ++i) doc.Items[i + 1].Selected = pattern[i] == '1';
    LayoutDocument expected = doc;
    DeleteStepByStep(expected);
    ASSERT_TRUE(DeleteSelected(doc).Ok());
    EXPECT_EQ(Order(doc), Order(expected)) << pattern;
    // Whole items are compared too, as a deleted item that stayed selected would not show in the
    // descriptions.
    EXPECT_EQ(doc.Items, expected.Items) << pattern;
  }
}

TEST(ItemCommands, RemoveAndRestoreMarkTheLayoutChangedEvenAtTheirLimits) {
  LayoutDocument doc;
  EXPECT_FALSE(RemoveLastAdded(doc).Ok());
  EXPECT_EQ(doc.Dirty, 1);
  doc = Numbered(3);
  ASSERT_TRUE(RemoveLastAdded(doc).Ok());
  ASSERT_TRUE(RemoveLastAdded(doc).Ok());
  // Removing 3 and then 2 leaves 2 next to the bar: the last one removed is the first one
  // restored.
  EXPECT_EQ(Order(doc), "1|2 3 ");
  ASSERT_TRUE(RestoreLastRemoved(doc).Ok());
  EXPECT_EQ(Order(doc), "1 2|3 ");
  EXPECT_EQ(Truncate(doc), kRefreshList);
  EXPECT_EQ(Order(doc), "1 2|");
  doc.Dirty = 0;
  EXPECT_FALSE(RestoreLastRemoved(doc).Ok());
  EXPECT_EQ(Order(doc), "1 2|");
  EXPECT_EQ(doc.Dirty, 1);
}

TEST(ItemCommands, ClearAllDropsItemsUndoStackAndPictures) {
  int emptied = 0;
  PictureHooks pictures{[&] { ++emptied; }, {}};
  LayoutDocument doc = Numbered(3);
  ASSERT_TRUE(RemoveLastAdded(doc).Ok());
  doc.Dirty = 0;
  EXPECT_EQ(ClearAll(doc, pictures), kRefreshList | kRefreshCanvas);
  EXPECT_EQ(UpperBound(doc), 0);
  EXPECT_EQ(doc.Dirty, 1);
  EXPECT_EQ(emptied, 1);
}

TEST(ItemCommands, DuplicateGivesUngroupedSelectedCopiesOneCellAway) {
  EditorSettings settings;
  settings.PPC = 25;  // a cell of 25 canvas pixels at SF 20
  LayoutDocument doc = Numbered(3, {1, 3});
  common::SetFieldText(doc.Items[1].Group, "{G}");
  // Item 3 is selected, but the removal below turns it into an undo entry, so it gets no copy and
  // is dropped with the undo stack.
  doc.Items[3].ScaleFactor = 40;
  ASSERT_TRUE(RemoveLastAdded(doc).Ok());  // "3" onto the undo stack
  doc.Items[2].Selected = 1;
  doc.Dirty = 0;
  ASSERT_TRUE(Duplicate(doc, settings).Ok());
  EXPECT_EQ(Order(doc), "1 2 1 2|");
  // The item's scale equals SF, so one cell is 25 of its own units; Y grows because it runs
  // downwards.
  EXPECT_EQ(doc.Items[3].X1, 10 - 25);
  EXPECT_EQ(doc.Items[3].Y1, 10 + 25);
  EXPECT_EQ(doc.Items[3].Group[0], '\0');
  EXPECT_EQ(common::FieldText(doc.Items[1].Group), "{G}");
  EXPECT_EQ(doc.Items[1].Selected, 0);
  EXPECT_EQ(doc.Items[3].Selected, 1);
  EXPECT_EQ(doc.Items[4].Selected, 1);
  EXPECT_EQ(doc.Dirty, 1);

  LayoutDocument scaled = Numbered(1, {1});
  scaled.Items[1].ScaleFactor = 40;  // a cell is 50 of its own units
  ASSERT_TRUE(Duplicate(scaled, settings).Ok());
  EXPECT_EQ(scaled.Items[2].X1, 10 - 50);
}

TEST(ItemCommands, GroupWritesOneFreshGuidAndUngroupEmptiesIt) {
  LayoutDocument doc = Numbered(3, {1, 3});
  GroupSelected(doc);
  const std::string key = common::FieldText(doc.Items[1].Group);
  EXPECT_TRUE(std::regex_match(key, std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})")))
      << key;
  EXPECT_EQ(common::FieldText(doc.Items[3].Group), key);
  EXPECT_EQ(doc.Items[2].Group[0], '\0');
  EXPECT_EQ(doc.Dirty, 1);
  GroupSelected(doc);
  EXPECT_NE(common::FieldText(doc.Items[1].Group), key);
  UngroupSelected(doc);
  EXPECT_EQ(doc.Items[1].Group[0], '\0');

  LayoutDocument none = Numbered(2);
  GroupSelected(none);
  UngroupSelected(none);
  EXPECT_EQ(none.Dirty, 0);
}

TEST(ItemCommands, AlignToGridSnapsUngroupedItemsAndKeepsTheirSize) {
  EditorSettings settings;
  settings.PPC = 25;        // a cell of 25 canvas pixels at SF 20
  settings.SnapToGrid = 0;  // aligned all the same
  LayoutDocument doc = Numbered(3, {1, 2, 3});
  doc.Items[1].X1 = 36;
  doc.Items[1].Y1 = 12;
  doc.Items[1].X2 = 76;
  doc.Items[1].Y2 = 52;
  common::SetFieldText(doc.Items[2].Group, "{G}");
  doc.Items[3].ScaleFactor = 40;  // shown at half its coordinates
  doc.Items[3].X1 = 90;
  doc.Items[3].Y1 = 30;
  doc.Items[3].X2 = 130;
  doc.Items[3].Y2 = 70;
  ASSERT_TRUE(AlignToGrid(doc, settings).Ok());
  // Corner (36, 12) lies at 1.44 and 0.48 cells, so it snaps to cells 1 and 0, which is (25, 0).
  // The second corner moves by the same (-11, -12), from (76, 52) to (65, 40).
  EXPECT_EQ((ItemRect{doc.Items[1].X1, doc.Items[1].Y1, doc.Items[1].X2, doc.Items[1].Y2}), (ItemRect{25, 0, 65, 40}));
  EXPECT_EQ(doc.Items[2].X1, 20);
  // canvas (45, 15) -> (50, 25) -> own units (100, 50)
  EXPECT_EQ((ItemRect{doc.Items[3].X1, doc.Items[3].Y1, doc.Items[3].X2, doc.Items[3].Y2}),
            (ItemRect{100, 50, 140, 90}));
  EXPECT_EQ(doc.Dirty, 1);
}

TEST(ItemCommands, LeftAndTopAlign) {
  EditorSettings settings;
  LayoutDocument doc = Numbered(3, {1, 3});
  doc.Items[1].X1 = 40;
  doc.Items[1].X2 = 80;
  doc.Items[3].X1 = 100;
  doc.Items[3].X2 = 150;
  ASSERT_TRUE(LeftAlign(doc, settings).Ok());
  EXPECT_EQ(doc.Items[1].X1, 40);
  EXPECT_EQ(doc.Items[3].X1, 40);
  EXPECT_EQ(doc.Items[3].X2, 90);
  // Item 2 has the smallest X1 in the layout, but it is not selected, so it neither sets the line
  // nor moves.
  EXPECT_EQ(doc.Items[2].X1, 20);
  EXPECT_EQ(doc.Dirty, 1);  // moved items are a change to save
  doc.Dirty = 0;
  ASSERT_TRUE(TopAlign(doc, settings).Ok());
  EXPECT_EQ(doc.Items[3].Y1, 10);
  EXPECT_EQ(doc.Items[3].Y2, 50);
  EXPECT_EQ(doc.Dirty, 1);
  doc.Dirty = 0;
  ASSERT_TRUE(TopAlign(doc, settings).Ok());  // already aligned: nothing changes
  EXPECT_EQ(doc.Dirty, 0);
}

TEST(ItemCommands, StackingOrderKeepsTheUndoStack) {
  LayoutDocument doc = Numbered(5, {2, 3});
  ASSERT_TRUE(RemoveLastAdded(doc).Ok());
  doc.Dirty = 0;
  // Of the selected items 2 and 3 the higher one moves, and it goes to slot 4, beneath the undo
  // entry 5, not to the end of Items.
  BringToFront(doc);
  EXPECT_EQ(Order(doc), "1 2 4 3|5 ");
  EXPECT_EQ(doc.Items[4].Selected, 1);
  EXPECT_EQ(doc.Dirty, 1);
  SendToBack(doc);
  EXPECT_EQ(Order(doc), "3 1 2 4|5 ");
  EXPECT_EQ(doc.Items[1].Selected, 0);
  // The first call unselected 3, so this one picks 2: repeated calls work down through the
  // selection.
  SendToBack(doc);
  EXPECT_EQ(Order(doc), "2 3 1 4|5 ");
  doc.Dirty = 0;
  EXPECT_EQ(BringToFront(doc), kRefreshNone);
  EXPECT_EQ(doc.Dirty, 0);
}

TEST(ItemCommands, RotationAndTextPlacementCycles) {
  LayoutDocument doc = Numbered(2, {1});
  doc.Items[2].Theta = 90;
  const int32_t thetas[] = {45, 90, 135, 0};
  for (int32_t expected : thetas) {
    ASSERT_TRUE(Rotate(doc).Ok());
    EXPECT_EQ(doc.Items[1].Theta, expected);
  }
  // The wrap is tied to the exact value 135. From 30 the steps pass it by, 120 to 165, and the
  // angle keeps growing beyond 180.
  doc.Items[1].Theta = 30;
  const int32_t odd[] = {75, 120, 165, 210};
  for (int32_t expected : odd) {
    ASSERT_TRUE(Rotate(doc).Ok());
    EXPECT_EQ(doc.Items[1].Theta, expected);
  }
  EXPECT_EQ(doc.Items[2].Theta, 90);
  EXPECT_EQ(doc.Dirty, 1);
  const int32_t places[] = {2, 1, 0, 2};
  for (int32_t expected : places) {
    ToggleTextLocation(doc);
    EXPECT_EQ(doc.Items[1].TextPos, expected);
  }
  // A TextPos outside the cycle is left as it is, not forced to one of the three places.
  doc.Items[1].TextPos = 7;
  ToggleTextLocation(doc);
  EXPECT_EQ(doc.Items[1].TextPos, 7);
  ToggleTextOrientation(doc);
  EXPECT_EQ(doc.Items[1].TextRot, 1);
  ToggleTextOrientation(doc);
  EXPECT_EQ(doc.Items[1].TextRot, 0);
  doc.Dirty = 0;
  ResetAngle(doc);
  EXPECT_EQ(doc.Items[1].Theta, 0);
  EXPECT_EQ(doc.Items[2].Theta, 0);
  EXPECT_EQ(doc.Dirty, 1);
  doc.Dirty = 0;
  ResetAngle(doc);
  EXPECT_EQ(doc.Dirty, 0);
}

TEST(ItemCommands, SerializeNumbersTheSelectedItemsUpwards) {
  LayoutDocument doc = Numbered(4, {2, 4});
  EXPECT_EQ(Serialize(doc), kRefreshList | kRefreshCanvas);
  EXPECT_EQ(Order(doc), "1 1 3 2|");
  EXPECT_EQ(doc.Dirty, 1);
}

TEST(ItemCommands, ReplaceDescriptionsIgnoresCaseButWantsTheWholeText) {
  FakeEditorPort port;
  port.Frame = WindowFrame{100, 50, 891, 721};
  LayoutDocument doc = Numbered(5, {1, 2, 3, 4});
  // "chairs" must stay because the whole description has to match; the fifth item does match but
  // is not selected.
  const char* names[] = {"Chair", "CHAIR", "chairs", "Table", "chair"};
  for (int i = 0; i < 5; ++i) common::SetFieldText(doc.Items[i + 1].Desc, names[i]);
  port.InputAnswer = "chair:table";
  ReplaceDescriptions(doc, port);
  EXPECT_EQ(Order(doc), "table table chairs Table chair|");
  EXPECT_EQ(doc.Dirty, 1);
  const common::InputBoxRequest& box = port.InputRequests[0];
  EXPECT_EQ(box.Title, "Enter From:To Text");
  EXPECT_EQ(box.DefaultText, "from:to");
  EXPECT_EQ(box.Prompt, "");
  EXPECT_TRUE(box.Compact);
  EXPECT_TRUE(box.HasPosition);
  EXPECT_EQ(box.X, 100 + 296);  // 295.5 rounds to even
  EXPECT_EQ(box.Y, 50 + 316);

  struct Case {
    std::optional<std::string> answer;
    const char* expected;
  };
  // "TABLE" has no colon, so the new text is empty and the matching descriptions are cleared.
  // ":x:y" has an empty first part, which matches the descriptions emptied below, and what follows
  // the second colon is ignored, so they become "x".
  const Case cases[] = {{std::nullopt, "table table chairs Table chair|"},
                        {"", "table table chairs Table chair|"},
                        {"TABLE", "  chairs  chair|"},
                        {":x:y", "x x chairs Table chair|"}};
  for (const Case& c : cases) {
    LayoutDocument copy = doc;
    if (c.answer == ":x:y") {
      common::SetFieldText(copy.Items[1].Desc, "");
      common::SetFieldText(copy.Items[2].Desc, "");
    }
    port.InputAnswer = c.answer;
    ReplaceDescriptions(copy, port);
    EXPECT_EQ(Order(copy), c.expected) << c.answer.value_or("<cancel>");
  }
}

TEST(ItemCommands, NewZValuesAnswers) {
  // A missing or unreadable field counts as 0, and a height below 1 becomes 1: "0" gives 0 and 1,
  // and "2.5:x" gives 2 and 1. Z0 may be negative, as in "-12:-3".
  struct Case {
    const char* answer;
    int32_t z0, height;  // of the selected item afterwards
    int32_t settingZ0, settingHeight;
  };
  // The item starts at ZPosition 20, ZHeight 50; the settings at Z0Height 20, ZHeight 50.
  const Case cases[] = {
      {"-:80", 20, 80, 20, 80}, {"0", 0, 1, 0, 1},   {" 5 : 60 ", 5, 60, 5, 60}, {"7:-", 7, 50, 7, 50},
      {"-:-", 20, 50, 20, 50},  {"3:0", 3, 1, 3, 1}, {"2.5:x", 2, 1, 2, 1},      {"-12:-3", -12, 1, -12, 1},
  };
  for (const Case& c : cases) {
    FakeEditorPort port;
    EditorSettings settings;
    LayoutDocument doc = Numbered(2, {1});
    port.InputAnswer = c.answer;
    EXPECT_EQ(NewZValues(doc, settings, port), kRefreshNone);
    EXPECT_EQ(port.InputRequests[0].DefaultText, " 20: 50");
    EXPECT_EQ(port.InputRequests[0].Title, "Enter New Z Values (Z0:Z)");
    EXPECT_EQ(doc.Items[1].ZPosition, c.z0) << c.answer;
    EXPECT_EQ(doc.Items[1].ZHeight, c.height) << c.answer;
    EXPECT_EQ(settings.Z0Height, c.settingZ0) << c.answer;
    EXPECT_EQ(settings.ZHeight, c.settingHeight) << c.answer;
    EXPECT_EQ(doc.Items[2].ZHeight, 50) << c.answer;
    // Each answer here sets Dirty, even "-:-", which changes no value.
    EXPECT_EQ(doc.Dirty, 1) << c.answer;
  }
  FakeEditorPort port;  // Cancel changes nothing
  EditorSettings settings;
  LayoutDocument doc = Numbered(1, {1});
  NewZValues(doc, settings, port);
  EXPECT_EQ(settings.ZHeight, 50);
  EXPECT_EQ(doc.Dirty, 0);
}

// Sizes in either form set each selected item at its own scale; an unknown unit is refused.
TEST(ItemCommands, NewZValuesTakeSizes) {
  // A size is converted at each item's scale: 2'6" is 2.5 feet, so 50 units at 20 a foot and 100
  // at 40, while 0.3 m is 0.984 feet, so 19.7 becomes 20 and 39.4 becomes 39. The plain 12 in
  // "12:2 ft" is the same for both. 0.5 mm rounds to 0 and is raised to 1.
  struct Case {
    const char* answer;
    int32_t z0, height;          // of the item at 20 units a foot (the settings' scale too)
    int32_t z0At40, heightAt40;  // of the one at 40
  };
  const Case cases[] = {
      {"1':2'6\"", 20, 50, 40, 100}, {"0 cm:76 cm", 0, 50, 0, 100}, {"-:30\"", 20, 50, 20, 100},
      {"0.3 m:-", 20, 50, 39, 50},   {"6 in:0.5 mm", 10, 1, 20, 1}, {"12:2 ft", 12, 40, 12, 80},
  };
  for (const Case& c : cases) {
    FakeEditorPort port;
    EditorSettings settings;
    LayoutDocument doc = Numbered(2, {1, 2});
    doc.Items[2].ScaleFactor = 40;
    port.InputAnswer = c.answer;
    NewZValues(doc, settings, port);
    EXPECT_EQ(doc.Items[1].ZPosition, c.z0) << c.answer;
    EXPECT_EQ(doc.Items[1].ZHeight, c.height) << c.answer;
    EXPECT_EQ(doc.Items[2].ZPosition, c.z0At40) << c.answer;
    EXPECT_EQ(doc.Items[2].ZHeight, c.heightAt40) << c.answer;
    EXPECT_EQ(settings.Z0Height, c.z0) << c.answer;
    EXPECT_EQ(settings.ZHeight, c.height) << c.answer;
    EXPECT_TRUE(port.Messages.empty()) << c.answer;
  }
  FakeEditorPort port;
  EditorSettings settings;
  settings.Units = kUnitsMetric;
  LayoutDocument doc = Numbered(1, {1});
  port.InputAnswer = "1':12 furlongs";
  NewZValues(doc, settings, port);
  EXPECT_EQ(port.InputRequests[0].DefaultText, "0.30 m:0.76 m");  // 20 and 50 units at 20 a foot
  ASSERT_EQ(port.Messages.size(), 1u);
  EXPECT_NE(port.Messages[0].Text.find("furlongs"), std::string::npos) << port.Messages[0].Text;
  EXPECT_EQ(doc.Items[1].ZPosition, 20);  // nothing changed, the valid field neither
  EXPECT_EQ(settings.Z0Height, 20);
  EXPECT_EQ(doc.Dirty, 0);
}

TEST(ItemCommands, FillColourFromTheDialogAndNothingOnCancel) {
  FakeEditorPort port;
  EditorSettings settings;
  LayoutDocument doc = Numbered(2, {2});
  port.ColorAnswer = 255;
  SetFillColor(doc, settings, port);
  EXPECT_EQ(port.ColorInitial, 16777215);
  EXPECT_EQ(doc.Items[2].BGColor, 255);
  EXPECT_EQ(doc.Items[1].BGColor, 16777215);
  EXPECT_EQ(doc.Dirty, 1);
  port.ColorAnswer.reset();
  doc.Dirty = 0;
  // Item 1 gets a colour of its own and joins the selection, so a colour written in spite of the
  // Cancel would show in both items.
  doc.Items[1].BGColor = 5;
  doc.Items[1].Selected = 1;
  SetFillColor(doc, settings, port);
  EXPECT_EQ(doc.Items[1].BGColor, 5);
  EXPECT_EQ(doc.Items[2].BGColor, 255);
  EXPECT_EQ(doc.Dirty, 0);
}

TEST(ItemCommands, SelectAllAndUnselectAllTouchOnlyLiveItems) {
  LayoutDocument doc = Numbered(3);
  ASSERT_TRUE(RemoveLastAdded(doc).Ok());
  SelectAll(doc);
  EXPECT_EQ(doc.Items[2].Selected, 1);
  EXPECT_EQ(doc.Items[3].Selected, 0);
  // Selected by hand inside the undo stack: the flag still being 1 afterwards shows that the
  // command stops at ItemCount.
  doc.Items[3].Selected = 1;
  UnselectAllItems(doc);
  EXPECT_EQ(doc.Items[1].Selected, 0);
  EXPECT_EQ(doc.Items[3].Selected, 1);
}

}  // namespace
}  // namespace editor
