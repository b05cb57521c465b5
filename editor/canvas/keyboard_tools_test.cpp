// The canvas's keys: arrow-key moves of the selection, Tab order, and Escape during a drag.
#include "editor/canvas/keyboard_tools.h"

#include <gtest/gtest.h>

#include <climits>

#include "editor/canvas/mouse_test_support.h"

namespace editor {
namespace {

using testing::AddItem;
using testing::HundredPercent;
using testing::MakeItem;
using testing::RecordingPort;
using testing::RecordingSurface;

ItemRect Stored(const LayoutItem& item) { return {item.X1, item.Y1, item.X2, item.Y2}; }

KeyMove Key(int32_t dx, int32_t dy, bool ctrl = false, bool shift = false) { return {dx, dy, ctrl, shift}; }

TEST(KeyMoves, MoveTheSelectionByCellsOrInches) {
  struct Case {
    const char* name;
    int32_t snap, half;
    ItemRect start;
    KeyMove move;
    ItemRect after;  // as stored, at ScaleFactor 20 = canvas pixels at "100%"
    KeyMoveResult::Kind result;
  };
  const Case cases[] = {
      {"a cell right, on the grid", 1, 0, {40, 40, 100, 80}, Key(1, 0), {60, 40, 120, 80}, KeyMoveResult::kMoved},
      {"a cell right lands on the grid", 1, 0, {47, 40, 107, 80}, Key(1, 0), {60, 40, 120, 80}, KeyMoveResult::kMoved},
      {"snapping off: exactly a cell", 0, 0, {47, 40, 107, 80}, Key(1, 0), {67, 40, 127, 80}, KeyMoveResult::kMoved},
      {"half cells: a cell from the nearest half",
       1,
       1,
       {47, 40, 107, 80},
       Key(-1, 0),
       {30, 40, 90, 80},
       KeyMoveResult::kMoved},
      {"Ctrl: ten cells down", 1, 0, {40, 40, 100, 80}, Key(0, 1, true), {40, 240, 100, 280}, KeyMoveResult::kMoved},
      {"Shift: an inch, snapping aside",
       1,
       0,
       {40, 40, 100, 80},
       Key(1, 0, false, true),
       {42, 40, 102, 80},
       KeyMoveResult::kMoved},
      {"Shift off the inch: to the next inch",
       0,
       0,
       {43, 40, 103, 80},
       Key(-1, 0, false, true),
       {42, 40, 102, 80},
       KeyMoveResult::kMoved},
      {"Ctrl+Shift: ten inches up",
       1,
       0,
       {40, 40, 100, 80},
       Key(0, -1, true, true),
       {40, 23, 100, 63},
       KeyMoveResult::kMoved},
      {"a line reversed moves by its left end",
       1,
       0,
       {107, 80, 47, 40},
       Key(1, 0),
       {120, 80, 60, 40},
       KeyMoveResult::kMoved},
      {"stops at the left edge", 1, 0, {10, 40, 70, 80}, Key(-1, 0), {0, 40, 60, 80}, KeyMoveResult::kMoved},
      {"at the left edge: refused", 1, 0, {0, 40, 60, 80}, Key(-1, 0), {0, 40, 60, 80}, KeyMoveResult::kRefused},
      {"stops at the bottom edge",
       1,
       0,
       {40, 2360, 100, 2390},
       Key(0, 1, true),
       {40, 2370, 100, 2400},
       KeyMoveResult::kMoved},
      {"beyond the top edge: no further up",
       1,
       0,
       {40, -50, 100, -10},
       Key(0, -1),
       {40, -50, 100, -10},
       KeyMoveResult::kRefused},
      {"beyond the top edge: back down",
       1,
       0,
       {40, -50, 100, -10},
       Key(0, 1),
       {40, -20, 100, 20},
       KeyMoveResult::kMoved},
  };
  for (const Case& c : cases) {
    LayoutDocument doc;
    LayoutItem item = MakeItem(c.start.x1 > c.start.x2 ? kShapeLine : kShapeBox, c.start);
    item.Selected = 1;
    AddItem(doc, item);
    AddItem(doc, MakeItem(kShapeBox, {300, 300, 320, 320}));  // not selected: stays
    EditorSettings settings = HundredPercent();
    settings.SnapToGrid = c.snap;
    settings.SnapHalf = c.half;
    const KeyMoveResult r = MoveSelectionByKey(doc, settings, c.move);
    EXPECT_EQ(r.What, c.result) << c.name;
    EXPECT_EQ(Stored(doc.Items[1]), c.after) << c.name;
    EXPECT_EQ(Stored(doc.Items[2]), (ItemRect{300, 300, 320, 320})) << c.name;
    EXPECT_EQ(doc.Dirty, c.result == KeyMoveResult::kMoved ? 1 : 0) << c.name;
    EXPECT_EQ(r.Refreshes, c.result == KeyMoveResult::kMoved ? (kRefreshList | kRefreshCanvas) : kRefreshNone)
        << c.name;
  }
}

TEST(KeyMoves, TwelveInchesAreAFootAtEveryZoom) {
  for (int32_t sf : {4, 10, 20, 40, 60}) {
    LayoutDocument doc;
    LayoutItem item = MakeItem(kShapeBox, {0, 0, 10, 10});
    item.ScaleFactor = sf;
    item.X1 = item.X2 = 3 * sf;  // three feet in
    item.Selected = 1;
    AddItem(doc, item);
    EditorSettings settings = HundredPercent();
    settings.SF = sf;
    for (int i = 0; i < 12; ++i) MoveSelectionByKey(doc, settings, Key(1, 0, false, true));
    // Where an inch is less than a unit (SF 4 and 10) each press moves one unit.
    EXPECT_EQ(doc.Items[1].X1, sf >= 12 ? 4 * sf : 3 * sf + 12) << "SF " << sf;
  }
}

TEST(KeyMoves, MoveItemsOfOtherScalesByTheSameDistanceOrNotAtAll) {
  EditorSettings settings = HundredPercent();
  LayoutDocument doc;
  LayoutItem a = MakeItem(kShapeBox, {40, 40, 100, 80});
  a.Selected = 1;
  LayoutItem b = MakeItem(kShapeBox, {200, 200, 240, 240}, "Big");  // scale 40: canvas 100 to 120
  b.ScaleFactor = 40;
  b.Selected = 1;
  AddItem(doc, a);
  AddItem(doc, b);
  const KeyMoveResult r = MoveSelectionByKey(doc, settings, Key(1, 0));
  ASSERT_EQ(r.What, KeyMoveResult::kMoved);
  EXPECT_EQ(r.Item, 2);  // the top-most selected item is measured and shown
  EXPECT_EQ(Stored(doc.Items[1]), (ItemRect{60, 40, 120, 80}));
  EXPECT_EQ(Stored(doc.Items[2]), (ItemRect{240, 200, 280, 240}));
  EXPECT_EQ(r.Feedback.Status[0], PointerLocationText({120, 100}, settings));
  EXPECT_EQ(r.Feedback.Status[1], ItemSummaryText(doc.Items[2], settings));

  // An item whose step would leave the 32-bit range keeps the whole selection where it is.
  LayoutItem huge = MakeItem(kShapeBox, {0, 0, INT32_MAX, 10});
  huge.ScaleFactor = INT32_MAX;  // one cell is INT32_MAX of its units
  huge.Selected = 1;
  doc.Items[1].Selected = 0;
  AddItem(doc, huge);
  const LayoutDocument before = doc;
  EXPECT_EQ(MoveSelectionByKey(doc, settings, Key(1, 0)).What, KeyMoveResult::kRefused);
  EXPECT_EQ(Stored(doc.Items[2]), Stored(before.Items[2]));
  EXPECT_EQ(Stored(doc.Items[3]), Stored(before.Items[3]));

  // Far off the canvas at the lowest coordinates, an item still comes back a cell at a time.
  LayoutDocument far;
  LayoutItem edge = MakeItem(kShapeBox, {INT32_MIN, INT32_MIN, INT32_MIN + 10, INT32_MIN + 10});
  edge.ScaleFactor = 1;
  edge.Selected = 1;
  AddItem(far, edge);
  EXPECT_EQ(MoveSelectionByKey(far, settings, Key(1, 0)).What, KeyMoveResult::kMoved);
  EXPECT_EQ(far.Items[1].X1, INT32_MIN + 1);
  EXPECT_EQ(MoveSelectionByKey(far, settings, Key(0, -1)).What, KeyMoveResult::kRefused);

  LayoutDocument none;
  AddItem(none, MakeItem(kShapeBox, {0, 0, 20, 20}));
  EXPECT_EQ(MoveSelectionByKey(none, settings, Key(1, 0)).What, KeyMoveResult::kNothingSelected);
}

TEST(TabOrder, WalksTheItemsWrappingAndSelectsGroupsWhole) {
  LayoutDocument doc;
  for (const char* group : {"", "g", "", "g", ""}) AddItem(doc, MakeItem(kShapeBox, {0, 0, 20, 20}, "Box", group));
  auto selected = [&doc] {
    std::vector<int32_t> items;
    for (int32_t i = 1; i <= doc.ItemCount; ++i)
      if (doc.Items[i].Selected != 0) items.push_back(i);
    return items;
  };
  struct Step {
    bool forward;
    int32_t now;
    std::vector<int32_t> selection;
  };
  // From nothing: 1; 2 with its group's 4; 3; 4 with 2; 5; around to 1; and backwards.
  const Step steps[] = {{true, 1, {1}}, {true, 2, {2, 4}}, {true, 3, {3}},     {true, 4, {2, 4}}, {true, 5, {5}},
                        {true, 1, {1}}, {false, 5, {5}},   {false, 4, {2, 4}}, {false, 3, {3}}};
  int32_t current = 0;
  for (const Step& s : steps) {
    current = SelectNextItem(doc, current, s.forward);
    EXPECT_EQ(current, s.now);
    EXPECT_EQ(selected(), s.selection) << "at " << s.now;
  }
  // After a click elsewhere the walk goes on from the clicked item, not from the last Tab.
  UnselectAll(doc);
  doc.Items[3].Selected = 1;
  EXPECT_EQ(SelectNextItem(doc, 1, true), 4);
  // Everything selected (Select All): Tab goes on to one item alone.
  for (int32_t i = 1; i <= doc.ItemCount; ++i) doc.Items[i].Selected = 1;
  EXPECT_EQ(SelectNextItem(doc, 0, true), 1);
  EXPECT_EQ(selected(), (std::vector<int32_t>{1}));
  EXPECT_EQ(SelectNextItem(doc, 0, false), 5);  // no current: Shift+Tab starts at the top item

  LayoutDocument empty;
  EXPECT_EQ(SelectNextItem(empty, 0, true), 0);
}

TEST(TabOrder, ScrollsJustEnoughToShowTheItem) {
  struct Case {
    const char* name;
    ItemRect rect;
    CanvasPoint origin, shown;
  };
  const Case cases[] = {
      {"already in view", {100, 100, 200, 200}, {50, 50}, {50, 50}},
      {"right of the view", {700, 100, 760, 150}, {0, 0}, {260, 0}},
      {"above the view", {100, 100, 200, 150}, {0, 400}, {0, 100}},
      {"larger than the view: its corner", {100, 100, 1200, 1200}, {300, 300}, {100, 100}},
      {"beyond the canvas's end", {2390, 2390, 2450, 2450}, {0, 0}, {1900, 2000}},
      {"left of the canvas", {-80, 10, -20, 40}, {500, 0}, {0, 0}},
      {"inside out", {200, 760, 100, 700}, {0, 0}, {0, 360}},
  };
  for (const Case& c : cases) EXPECT_EQ(ViewOriginShowing(c.rect, c.origin, 500, 400), c.shown) << c.name;
}

class EscapeDuringDrag : public ::testing::Test {
 protected:
  EscapeDuringDrag() {
    auto surface = std::make_unique<RecordingSurface>();
    surface_ = surface.get();
    canvas_.Canvas = std::move(surface);
    settings_.AutoSelectMode = 0;
    AddItem(doc_, MakeItem(kShapeBox, {40, 40, 100, 80}));
  }
  Refresh Send(CanvasMessage kind, int32_t x, int32_t y) {
    MouseContext m{doc_, settings_, drag_, canvas_, port_, {}};
    return CanvasWindowProc(m, {kind, {x, y}, true, false}).Refreshes;
  }
  bool Escape(Refresh& refresh) {
    MouseContext m{doc_, settings_, drag_, canvas_, port_, {}};
    return CancelDrag(m, refresh);
  }

  LayoutDocument doc_;
  EditorSettings settings_ = HundredPercent();
  DragState drag_;
  CanvasState canvas_;
  RecordingSurface* surface_ = nullptr;
  RecordingPort port_;
};

TEST_F(EscapeDuringDrag, PutsMovedAndResizedItemsBack) {
  struct Case {
    const char* name;
    CanvasPoint press;  // on the box's body, or on its bottom-right handle once it is selected
    bool selectFirst;
  };
  for (const Case& c : {Case{"move", {60, 60}, false}, Case{"resize", {104, 84}, true}}) {
    doc_.Items[1] = MakeItem(kShapeBox, {40, 40, 100, 80});
    doc_.Items[1].Selected = c.selectFirst ? 1 : 0;
    doc_.Dirty = 0;
    settings_.DrawMode = kModeSelect;
    Send(CanvasMessage::LeftButtonDown, c.press.x, c.press.y);
    Send(CanvasMessage::MouseMove, c.press.x - 70, c.press.y - 70);  // turns a resized box inside out
    ASSERT_NE(Stored(doc_.Items[1]), (ItemRect{40, 40, 100, 80})) << c.name;
    Refresh refresh = kRefreshNone;
    EXPECT_TRUE(Escape(refresh)) << c.name;
    EXPECT_EQ(Stored(doc_.Items[1]), (ItemRect{40, 40, 100, 80})) << c.name;
    EXPECT_EQ(doc_.Items[1].Selected, 1) << c.name;  // the press's selection stays
    EXPECT_EQ(doc_.Dirty, 0) << c.name;
    EXPECT_EQ(refresh, kRefreshList | kRefreshCanvas) << c.name;
    // The drag is over: the pointer still moving and the release change nothing.
    Send(CanvasMessage::MouseMove, c.press.x + 100, c.press.y + 100);
    Send(CanvasMessage::LeftButtonUp, 0, 0);
    EXPECT_EQ(Stored(doc_.Items[1]), (ItemRect{40, 40, 100, 80})) << c.name;
    EXPECT_FALSE(Escape(refresh)) << c.name;
  }
}

TEST_F(EscapeDuringDrag, ErasesTheRubberBandAndAddsOrSelectsNothing) {
  for (int32_t mode : {kModeBox, kModeCircle, kModeLine, kModeSelect, kModeMeasure}) {
    settings_.DrawMode = mode;
    doc_.Dirty = 0;
    doc_.Items[1].Selected = 0;
    surface_->calls.clear();
    Send(CanvasMessage::LeftButtonDown, 23, 23);  // empty canvas: the select tool stays select
    Send(CanvasMessage::MouseMove, 130, 130);
    const RecordingSurface::Call band = surface_->calls.back();
    const std::size_t drawn = surface_->calls.size();
    Refresh refresh = kRefreshNone;
    EXPECT_TRUE(Escape(refresh)) << mode;
    EXPECT_GT(surface_->calls.size(), drawn) << mode;
    // Drawn again in not-xor with the same pen: the pixels are as before the band.
    const RecordingSurface::Call erased = surface_->calls.back();
    EXPECT_EQ(erased.Op, band.Op) << mode;
    EXPECT_EQ((ItemRect{erased.x1, erased.y1, erased.x2, erased.y2}), (ItemRect{band.x1, band.y1, band.x2, band.y2}));
    EXPECT_EQ(erased.State.Mix, MixMode::NotXor) << mode;
    EXPECT_EQ(erased.State.PenWidth, band.State.PenWidth) << mode;
    EXPECT_EQ(erased.State.Pen, band.State.Pen) << mode;
    Send(CanvasMessage::LeftButtonUp, 0, 0);
    EXPECT_EQ(doc_.ItemCount, 1) << mode;
    EXPECT_EQ(doc_.Items[1].Selected, 0) << mode;
    EXPECT_EQ(doc_.Dirty, 0) << mode;
  }
}

TEST_F(EscapeDuringDrag, DoesNothingWithTheButtonUp) {
  Refresh refresh = kRefreshNone;
  EXPECT_FALSE(Escape(refresh));
  // A click without a move leaves ButtonDown at 1 until the next press, but the drag is over: a
  // change made after it is not taken back.
  Send(CanvasMessage::LeftButtonDown, 60, 60);
  Send(CanvasMessage::LeftButtonUp, 0, 0);
  doc_.Items[1].X1 = 0;
  EXPECT_FALSE(Escape(refresh));
  EXPECT_EQ(doc_.Items[1].X1, 0);
  // Pressed but not moved yet: Escape ends it, and the moves after it do nothing.
  Send(CanvasMessage::LeftButtonDown, 60, 60);
  EXPECT_TRUE(Escape(refresh));
  EXPECT_EQ(refresh, kRefreshNone);
  Send(CanvasMessage::MouseMove, 100, 100);
  EXPECT_EQ(doc_.Items[1].X1, 0);
}

}  // namespace
}  // namespace editor
