// The mouse tools driven message by message, as the canvas control sends them.
#include <gtest/gtest.h>

#include "editor/canvas/mouse_test_support.h"
#include "editor/canvas/mouse_tools.h"
#include "editor/document/unit_text.h"

namespace editor {
namespace {

using testing::AddItem;
using testing::HundredPercent;
using testing::MakeItem;
using testing::RecordingPort;
using testing::RecordingSurface;

// Holds the state that canvas messages work on. Send builds a new MouseContext over these members
// for each message, so the press, moves and release of a gesture see one another only through what
// is kept here.
class MouseDrag : public ::testing::Test {
 protected:
  MouseDrag() {
    auto surface = std::make_unique<RecordingSurface>();
    // Taken before the move below empties the unique_ptr. canvas_ owns the surface, so this
    // pointer holds only while canvas_.Canvas is not replaced.
    surface_ = surface.get();
    canvas_.Canvas = std::move(surface);
    // With Auto Select on, a release would switch the tool back to Select, and a second drag in
    // the same test would no longer draw.
    settings_.AutoSelectMode = 0;
  }

  CanvasReply Send(CanvasMessage kind, int32_t x, int32_t y, bool ctrl = false, bool left = true) {
    // Feedback starts empty for each message. A status part that the message leaves unset keeps
    // its earlier text in port_.
    MouseContext m{doc_, settings_, drag_, canvas_, port_, {}};
    CanvasReply reply = CanvasWindowProc(m, {kind, {x, y}, left, ctrl});
    ShowFeedback(reply, port_);
    // Collected over the whole test and not cleared by a press, so a check for a missing bit
    // covers all the messages sent so far.
    refreshes_ |= reply.Refreshes;
    return reply;
  }
  Refresh Press(int32_t x, int32_t y, bool ctrl = false) {
    return Send(CanvasMessage::LeftButtonDown, x, y, ctrl).Refreshes;
  }
  Refresh Move(int32_t x, int32_t y, bool ctrl = false) { return Send(CanvasMessage::MouseMove, x, y, ctrl).Refreshes; }
  // The point is a dummy: OnCanvasMouseUp takes none, and the last move decides where a drag ends.
  Refresh Release() { return Send(CanvasMessage::LeftButtonUp, 0, 0).Refreshes; }
  CanvasReply DoubleClick(int32_t x, int32_t y) { return Send(CanvasMessage::LeftDoubleClick, x, y); }
  void Drag(CanvasPoint from, CanvasPoint to, bool ctrl = false) {
    Press(from.x, from.y, ctrl);
    // A stop halfway gives the second move an earlier band to erase or an earlier anchor to step
    // from.
    Move((from.x + to.x) / 2, (from.y + to.y) / 2, ctrl);
    Move(to.x, to.y, ctrl);
    Release();
  }
  // In the item's own units, which match canvas pixels only when its ScaleFactor equals
  // settings_.SF.
  ItemRect Stored(int32_t i) const { return {doc_.Items[i].X1, doc_.Items[i].Y1, doc_.Items[i].X2, doc_.Items[i].Y2}; }
  std::vector<int32_t> SelectedFlags() const {
    std::vector<int32_t> flags;
    // Slots count from 1, so element 0 of the result is item 1.
    for (int32_t i = 1; i <= doc_.ItemCount; ++i) flags.push_back(doc_.Items[i].Selected);
    return flags;
  }

  LayoutDocument doc_;
  EditorSettings settings_ = HundredPercent();
  DragState drag_;
  CanvasState canvas_;
  RecordingSurface* surface_ = nullptr;
  RecordingPort port_;
  Refresh refreshes_ = kRefreshNone;
};

// Each row gives client pixels and the rectangle they must be stored as. On the 20 pixel grid 27
// goes to 20 and 33 to 40; with half cells both go to 30. Ctrl is read anew from each message, so
// the two ends of one drag can snap differently.
TEST_F(MouseDrag, DrawnShapesAreStoredWithSnappedPoints) {
  struct Case {
    const char* name;
    int32_t mode;
    int32_t snapToGrid, snapHalf;
    bool ctrlAtPress, ctrlAtMove;
    CanvasPoint viewOrigin, from, to;
    ItemRect stored;
  };
  const Case cases[] = {
      {"box snapped to the grid", kModeBox, 1, 0, false, false, {0, 0}, {27, 33}, {95, 71}, {20, 40, 100, 80}},
      {"box snapped to half cells", kModeBox, 1, 1, false, false, {0, 0}, {27, 33}, {95, 71}, {30, 30, 100, 70}},
      {"Ctrl held throughout: no snapping", kModeBox, 1, 0, true, true, {0, 0}, {27, 33}, {95, 71}, {27, 33, 95, 71}},
      {"Ctrl only while moving", kModeBox, 1, 0, false, true, {0, 0}, {27, 33}, {95, 71}, {20, 40, 95, 71}},
      {"Ctrl only at the press", kModeBox, 1, 0, true, false, {0, 0}, {27, 33}, {95, 71}, {27, 33, 100, 80}},
      {"snapping off", kModeBox, 0, 0, false, false, {0, 0}, {27, 33}, {95, 71}, {27, 33, 95, 71}},
      {"circle dragged up-left is ordered",
       kModeCircle,
       1,
       0,
       false,
       false,
       {0, 0},
       {95, 71},
       {27, 33},
       {20, 40, 100, 80}},
      {"line keeps its direction", kModeLine, 1, 0, false, false, {0, 0}, {95, 71}, {27, 33}, {100, 80, 20, 40}},
      {"scrolled view adds the origin",
       kModeBox,
       1,
       0,
       false,
       false,
       {400, 200},
       {27, 33},
       {95, 71},
       {420, 240, 500, 280}},
  };
  for (const Case& c : cases) {
    // Empties the document between rows, so the shape drawn next is item 1 again.
    Clear(doc_);
    settings_.DrawMode = c.mode;
    settings_.SnapToGrid = c.snapToGrid;
    settings_.SnapHalf = c.snapHalf;
    // The origin is added before the snap: 27 + 400 = 427 goes to 420, and 33 + 200 = 233 goes to
    // 240.
    canvas_.ViewOrigin = c.viewOrigin;
    Press(c.from.x, c.from.y, c.ctrlAtPress);
    // A single move is enough, but it is needed: the release adds the shape from the RubberBand
    // that a move leaves behind.
    Move(c.to.x, c.to.y, c.ctrlAtMove);
    Release();
    ASSERT_EQ(doc_.ItemCount, 1) << c.name;
    // Compares a shape with a mode directly, so the box, circle and line modes must keep the same
    // values as their shapes.
    EXPECT_EQ(doc_.Items[1].Shape, c.mode) << c.name;
    EXPECT_EQ(Stored(1), c.stored) << c.name;
    EXPECT_EQ(doc_.Items[1].Selected, 1) << c.name;
    EXPECT_EQ(doc_.Dirty, 1) << c.name;
  }
}

// Drawing the same outline twice in NotXor restores the pixels below it, so each move after the
// first must repeat the old band exactly, with the same pen, before it draws the new one.
TEST_F(MouseDrag, BoxRubberBandIsDrawnAndErasedInNotXor) {
  settings_.DrawMode = kModeBox;
  settings_.FGColor = 0x0000FF;
  Press(27, 33);
  // OnCanvasMouseDown snaps DragStart but shows DragPoint. At 20 pixels a foot, 27 pixels are 16.2
  // inches and 33 are 19.8, shown as 16 and 20.
  EXPECT_EQ(port_.status[0], "Loc:  1' 4\" , 1' 8\"");  // the unsnapped press point
  EXPECT_EQ(port_.status[1], "");
  Move(95, 71);
  Move(55, 91);
  ASSERT_EQ(surface_->calls.size(), 3u);  // the first move has nothing to erase
  const auto& first = surface_->calls[0];
  EXPECT_EQ(first.Op, "Box");
  EXPECT_EQ((ItemRect{first.x1, first.y1, first.x2, first.y2}), (ItemRect{20, 40, 100, 80}));
  EXPECT_EQ(first.Color, 0x0000FF);
  EXPECT_EQ(first.Fill, kNoFill);
  EXPECT_EQ(first.State.Mix, MixMode::NotXor);
  EXPECT_EQ(first.State.PenWidth, 3);
  EXPECT_EQ(first.State.Pen, PenStyle::Solid);
  const auto& erase = surface_->calls[1];
  EXPECT_EQ((ItemRect{erase.x1, erase.y1, erase.x2, erase.y2}), (ItemRect{20, 40, 100, 80}));
  const auto& second = surface_->calls[2];
  // The start stays at (20, 40) while the pointer (55, 91) snaps to (60, 100): 40 by 60 pixels, or
  // 2 by 3 feet.
  EXPECT_EQ((ItemRect{second.x1, second.y1, second.x2, second.y2}), (ItemRect{20, 40, 60, 100}));
  EXPECT_EQ(port_.status[1], "Box:    2' 0\" x 3' 0\"     ( 24\" x 36\")");
  EXPECT_EQ(port_.status[0], "Loc:  3' 0\" , 5' 0\"");
  // One for each move. The press does not present, and a move does so itself only when it asks for
  // no canvas repaint.
  EXPECT_EQ(port_.presents, 2);
  EXPECT_EQ(refreshes_ & kRefreshCanvas, 0u);  // no repaint while the band is dragged
  // The surface keeps its own pen between rubber-band steps.
  EXPECT_EQ(surface_->State().Mix, MixMode::Copy);
  EXPECT_EQ(surface_->State().PenWidth, 1);

  EXPECT_TRUE(Release() & kRefreshCanvas);
  // ShapeRelease draws the final outline in Copy mode, over the band instead of erasing it.
  EXPECT_EQ(surface_->calls.back().State.Mix, MixMode::Copy);
  // The release label has one space fewer than the label of the drag steps, so the two texts
  // differ on purpose here.
  EXPECT_EQ(port_.status[1], "Box:   2' 0\" x 3' 0\"     ( 24\" x 36\")");
  EXPECT_EQ(Stored(1), (ItemRect{20, 40, 60, 100}));
  // A band left behind would make the first move of the next drag erase something that is no
  // longer on the canvas.
  EXPECT_FALSE(drag_.RubberBand.has_value());
}

// All four coordinates lie on the grid, so snapping changes nothing: 60 and 80 pixels are 3 and 4
// feet, which gives a length of 5 feet.
TEST_F(MouseDrag, LineRubberBandAndLengthReadOut) {
  settings_.DrawMode = kModeLine;
  settings_.LineWidth = 7;
  Press(100, 100);
  Move(160, 180);  // 3 feet right, 4 feet down
  EXPECT_EQ(port_.status[1], "Line Length:    5' 0\"     ( 60\")");
  ASSERT_EQ(surface_->calls.size(), 1u);
  EXPECT_EQ(surface_->calls[0].Op, "Line");
  // Only a line's band takes LineWidth; boxes and circles use a width of 3 whatever the setting.
  EXPECT_EQ(surface_->calls[0].State.PenWidth, 7);
  EXPECT_EQ(surface_->calls[0].State.Mix, MixMode::NotXor);
  Release();
  EXPECT_EQ(doc_.Items[1].Shape, kShapeLine);
  EXPECT_EQ(Stored(1), (ItemRect{100, 100, 160, 180}));
}

TEST_F(MouseDrag, SelectionRectangleIsDashedAndSelects) {
  AddItem(doc_, MakeItem(kShapeBox, {100, 100, 200, 200}));
  AddItem(doc_, MakeItem(kShapeBox, {400, 400, 500, 500}));
  settings_.DrawMode = kModeSelect;
  // Hits no item, so the press clears the selection and leaves the mode at Select. It snaps to
  // (60, 60) and the move to (160, 160), which makes the band 100 pixels or 5 feet each way.
  Press(50, 50);
  Move(150, 150);
  EXPECT_EQ(surface_->calls.back().State.Pen, PenStyle::Dashed);
  EXPECT_EQ(surface_->calls.back().State.PenWidth, 1);
  EXPECT_EQ(port_.status[1], "Selection Rectangle:    5' 0\" x 5' 0\"     ( 60\" x 60\")");
  const std::size_t before = surface_->calls.size();
  EXPECT_TRUE(Release() & kRefreshCanvas);
  ASSERT_EQ(surface_->calls.size(), before + 1);  // the band erased once more
  EXPECT_EQ(surface_->calls.back().State.Mix, MixMode::NotXor);
  // The rectangle from 60 to 160 meets the item that starts at 100 and ends well short of the one
  // at 400.
  EXPECT_EQ(SelectedFlags(), (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(settings_.DrawMode, kModeSelect);
}

TEST_F(MouseDrag, ZeroHeightSelectionSelectsNothingWithoutRepaint) {
  AddItem(doc_, MakeItem(kShapeBox, {100, 40, 200, 80}));
  settings_.DrawMode = kModeSelect;
  Press(50, 50);  // snapped start (60, 60)
  Move(150, 52);  // snapped (160, 60): the rectangle is flat
  // SelectByRectangle returns early for a rectangle without height and asks for no repaint. The
  // list bit comes from OnCanvasMouseUp, which sets it for every release.
  const Refresh atRelease = Release();
  EXPECT_EQ(atRelease & kRefreshCanvas, 0u);
  EXPECT_TRUE(atRelease & kRefreshList);
  EXPECT_EQ(doc_.Items[1].Selected, 0);
}

TEST_F(MouseDrag, GroupIsSelectedByOneClick) {
  AddItem(doc_, MakeItem(kShapeBox, {0, 0, 40, 40}, "Chair", "{G}"));
  AddItem(doc_, MakeItem(kShapeBox, {100, 0, 140, 40}, "Table", "{G}"));
  AddItem(doc_, MakeItem(kShapeBox, {200, 0, 240, 40}, "Chair", "{G}"));
  AddItem(doc_, MakeItem(kShapeBox, {300, 0, 340, 40}, "Sofa"));
  settings_.DrawMode = kModeSelect;

  doc_.Items[4].Selected = 1;
  // Hits item 2, which is not selected. Without Ctrl the press first clears item 4, then selects
  // item 2 and everything that shares its group key, whatever the description.
  EXPECT_EQ(Press(110, 10), kRefreshList | kRefreshCanvas);
  EXPECT_EQ(SelectedFlags(), (std::vector<int32_t>{1, 1, 1, 0}));
  EXPECT_EQ(settings_.DrawMode, kModeMoving);
  EXPECT_EQ(port_.status[1], "Table:    2' 0\" x 2' 0\"     ( 24\" x 24\")");
  Release();
  // OnCanvasMouseUp ends move mode even when nothing was dragged and Auto Select is off.
  EXPECT_EQ(settings_.DrawMode, kModeSelect);

  // Item 2 must be unselected again, or the Ctrl press would take it out of the selection instead
  // of adding its group.
  UnselectAll(doc_);
  doc_.Items[4].Selected = 1;
  Press(110, 10, true);  // with Ctrl the other selection stays
  EXPECT_EQ(SelectedFlags(), (std::vector<int32_t>{1, 1, 1, 1}));
}

TEST_F(MouseDrag, CtrlClickUnselectsAndStillMovesTheRest) {
  AddItem(doc_, MakeItem(kShapeBox, {0, 0, 40, 40}));
  AddItem(doc_, MakeItem(kShapeBox, {100, 0, 140, 40}));
  LayoutItem fine = MakeItem(kShapeBox, {200, 0, 240, 40});
  fine.ScaleFactor = 40;  // drawn at "200%": a canvas pixel is two of its units
  AddItem(doc_, fine);
  for (int32_t i = 1; i <= 3; ++i) doc_.Items[i].Selected = 1;
  settings_.DrawMode = kModeSelect;
  // Item 1 is already selected, so Ctrl takes it out, yet the mode still becomes moving for the
  // two items that remain.
  Press(10, 10, true);
  EXPECT_EQ(SelectedFlags(), (std::vector<int32_t>{0, 1, 1}));
  EXPECT_EQ(settings_.DrawMode, kModeMoving);
  // Ctrl keeps the anchor at (10, 10) and the points unsnapped. The steps (20, 5) and (3, 2) add
  // up to 23 and 7 pixels, which are 46 and 14 units for item 3 with its scale of 40.
  Move(30, 15, true);
  Move(33, 17, true);
  EXPECT_EQ(Stored(1), (ItemRect{0, 0, 40, 40}));
  EXPECT_EQ(Stored(2), (ItemRect{123, 7, 163, 47}));
  EXPECT_EQ(Stored(3), (ItemRect{246, 14, 286, 54}));
  EXPECT_EQ(doc_.Dirty, 1);
  EXPECT_TRUE(refreshes_ & kRefreshCanvas);
  EXPECT_TRUE(surface_->calls.empty());  // a move draws no rubber band
  Release();
  EXPECT_EQ(settings_.DrawMode, kModeSelect);
}

// A step is the snapped pointer minus MoveAnchor, and each stored step sets the anchor to the
// snapped pointer. Small pointer movements within one grid cell therefore leave the item where it
// is.
TEST_F(MouseDrag, MoveStepsFollowTheSnappedPointer) {
  AddItem(doc_, MakeItem(kShapeBox, {20, 20, 60, 60}));
  settings_.DrawMode = kModeSelect;
  Press(33, 29);  // anchor snapped to (40, 20)
  Move(47, 29);   // (40, 20): no step yet
  EXPECT_EQ(Stored(1), (ItemRect{20, 20, 60, 60}));
  Move(52, 49);  // (60, 40)
  EXPECT_EQ(Stored(1), (ItemRect{40, 40, 80, 80}));
  // Measured from the anchor (60, 40), the step is -80 across and 0 down, which takes x from 40 to
  // -40.
  Move(-31, 49);  // (-20, 40): the snap truncates toward zero left of the edge
  EXPECT_EQ(Stored(1), (ItemRect{-40, 40, 0, 80}));
}

TEST_F(MouseDrag, HandleDragResizesTheSameCornerOfAllSelected) {
  AddItem(doc_, MakeItem(kShapeBox, {20, 20, 60, 60}));
  AddItem(doc_, MakeItem(kShapeBox, {100, 100, 140, 140}));
  AddItem(doc_, MakeItem(kShapeBox, {200, 20, 240, 80}));
  for (int32_t i = 1; i <= 3; ++i) doc_.Items[i].Selected = 1;
  settings_.DrawMode = kModeSelect;
  // A resize goes back to Select at the release only through Auto Select; a move does so without
  // it.
  settings_.AutoSelectMode = 1;
  EXPECT_EQ(Press(142, 142), kRefreshNone);  // bottom-right handle of item 2: nothing repainted
  EXPECT_EQ(settings_.DrawMode, kModeResizing);
  EXPECT_EQ(drag_.GrabbedItem, 2);
  // Handles are numbered clockwise from the top left: 1 top left, 2 top right, 3 bottom right, 4
  // bottom left.
  EXPECT_EQ(drag_.GrabbedHandle, 3);
  // Both points snap: 142 goes to 140, 162 to 160 and 143 to 140. The step is (20, 0), so only the
  // right edges move.
  Move(162, 143);  // 20 pixels right
  EXPECT_EQ(Stored(1), (ItemRect{20, 20, 80, 60}));
  EXPECT_EQ(Stored(2), (ItemRect{100, 100, 160, 140}));
  EXPECT_EQ(Stored(3), (ItemRect{200, 20, 260, 80}));
  Release();
  EXPECT_EQ(settings_.DrawMode, kModeSelect);
}

TEST_F(MouseDrag, ResizeStepsShowTheGrabbedItemsSize) {
  AddItem(doc_, MakeItem(kShapeBox, {300, 300, 320, 320}, "Stool"));    // resized too, and last
  AddItem(doc_, MakeItem(kShapeBox, {100, 100, 200, 133}, "Dresser"));  // 60 x 20 in
  doc_.Items[1].Selected = doc_.Items[2].Selected = 1;
  settings_.DrawMode = kModeSelect;
  // Off, so that steps of 11 pixels reach the items unrounded.
  settings_.SnapToGrid = 0;
  Press(202, 135);  // the dresser's bottom-right handle
  EXPECT_EQ(port_.status[1], "Dresser:    5' 0\" x 1' 8\"     ( 60\" x 20\")");
  const struct {
    CanvasPoint To;
    const char* Status;
  } steps[] = {
      {{222, 146}, "Dresser:    6' 0\" x 2' 2\"     ( 72\" x 26\")"},
      {{242, 157}, "Dresser:    7' 0\" x 2' 9\"     ( 84\" x 33\")"},
      {{82, 90}, "Dresser:   -1' 0\" x 0'-7\"     (-12\" x-7\")"},  // inside out until the release
  };
  for (const auto& step : steps) {
    // Steps add up from the anchor of the step before. The last one is (-160, -67) and turns 140
    // by 55 pixels into -20 by -12, which are -12 and -7.2 inches.
    Move(step.To.x, step.To.y);
    EXPECT_EQ(port_.status[1], step.Status) << step.To.x;
  }
}

// A step that would take a selected item past the 32-bit limits moves nothing and beeps once a drag.
TEST_F(MouseDrag, StepsBeyondTheCoordinateRangeAreRefused) {
  struct Case {
    const char* name;
    CanvasPoint press;
    int32_t x2AfterStepBack;  // of the small box, after a step 20 pixels left of the press
  };
  const Case cases[] = {
      // The body of the item spanning the range: it cannot move at all.
      {"move", {300, 300}, 140},
      // The small box's bottom-right handle; every selected item follows, and left of the press the
      // range's right edge moves in again, measured from the press.
      {"resize", {142, 142}, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc_ = LayoutDocument{};
    AddItem(doc_, MakeItem(kShapeBox, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, "Range"));
    AddItem(doc_, MakeItem(kShapeBox, {100, 100, 140, 140}));
    // At scale 1 against an SF of 20, a move of 20 pixels is one unit for this item, enough to
    // pass the limit in either direction.
    doc_.Items[1].ScaleFactor = 1;
    doc_.Items[1].Selected = doc_.Items[2].Selected = 1;
    settings_.DrawMode = kModeSelect;
    const LayoutDocument before = doc_;
    // The port outlives a row, so its count must start again for each one.
    port_.beeps = 0;
    Press(c.press.x, c.press.y);
    Move(c.press.x + 20, c.press.y + 20);
    Move(c.press.x + 40, c.press.y + 40);
    // The step is worked out on copies and stored only when all selected items fit, so the small
    // box must stay put too although it had room.
    EXPECT_EQ(doc_.Items, before.Items);
    // StepRefused is set by the first refusal and cleared by the next press, so the second refused
    // move is silent.
    EXPECT_EQ(port_.beeps, 1);
    // In the resize row the anchor is still the snapped press at 140, so the pointer at 120 gives
    // -20 and x2 becomes 120. Had the refused steps moved the anchor to 180, the step would be -60
    // and x2 would be 80.
    Move(c.press.x - 20, c.press.y);
    EXPECT_EQ(doc_.Items[2].X2, c.x2AfterStepBack);
    Release();
  }
}

TEST_F(MouseDrag, ResizedInsideOutIsOrderedAtTheRelease) {
  AddItem(doc_, MakeItem(kShapeBox, {100, 100, 140, 140}));
  AddItem(doc_, MakeItem(kShapeLine, {300, 300, 340, 340}, "Line"));
  doc_.Items[1].Selected = 1;
  doc_.Items[2].Selected = 1;
  settings_.DrawMode = kModeSelect;
  Press(142, 142);  // handle 3 of item 1
  Move(62, 62);     // 80 left and up: x2 = 60 < x1
  // The points stay unordered during the drag. Swapping them at once would make handle 3 mean the
  // opposite corner in the next step.
  EXPECT_EQ(Stored(1), (ItemRect{100, 100, 60, 60}));
  EXPECT_TRUE(Release() & kRefreshCanvas);
  EXPECT_EQ(Stored(1), (ItemRect{60, 60, 100, 100}));
  EXPECT_EQ(Stored(2), (ItemRect{300, 300, 260, 260}));  // a line keeps its direction
}

TEST_F(MouseDrag, HandlePressWithoutMoveStaysInResizeMode) {
  AddItem(doc_, MakeItem(kShapeBox, {100, 100, 140, 140}));
  doc_.Items[1].Selected = 1;
  settings_.DrawMode = kModeSelect;
  Press(95, 95);  // handle 1
  Release();
  // Without a move the tool's release does not run, and with Auto Select off nothing else leaves
  // resize mode.
  EXPECT_EQ(settings_.DrawMode, kModeResizing);
  EXPECT_EQ(drag_.ButtonDown, 1);  // a release after no movement leaves it set
  // The point lies inside the item, but a double click opens properties only in Select mode;
  // otherwise it beeps.
  EXPECT_EQ(DoubleClick(120, 120).PropertiesItem, 0);
  EXPECT_EQ(port_.beeps, 1);
  EXPECT_EQ(Stored(1), (ItemRect{100, 100, 140, 140}));
}

TEST_F(MouseDrag, AutoSelectModeDecidesTheNextDrag) {
  settings_.DrawMode = kModeBox;
  settings_.AutoSelectMode = 0;
  Drag({20, 20}, {100, 100});
  EXPECT_EQ(settings_.DrawMode, kModeBox);
  EXPECT_EQ(refreshes_ & kRefreshMenus, 0u);
  Drag({200, 200}, {300, 300});
  EXPECT_EQ(doc_.ItemCount, 2);

  settings_.AutoSelectMode = 1;
  // Still draws a box: the release adds it through the tool of the current mode, and only then
  // does Auto Select change the mode.
  Drag({400, 400}, {500, 500});
  EXPECT_EQ(doc_.ItemCount, 3);
  EXPECT_EQ(settings_.DrawMode, kModeSelect);
  EXPECT_TRUE(refreshes_ & kRefreshMenus);
  // Snaps to (400, 400) and (420, 420), a rectangle that meets only the third box. The press on
  // empty canvas has cleared the selection first.
  Drag({390, 390}, {410, 410});  // now a selection drag over the last box
  EXPECT_EQ(doc_.ItemCount, 3);
  EXPECT_EQ(SelectedFlags(), (std::vector<int32_t>{0, 0, 1}));
}

TEST_F(MouseDrag, ClickWithoutMoveAddsNothing) {
  settings_.DrawMode = kModeCircle;
  Press(50, 50);
  // ShapeRelease runs only after a move has set Dragged, so a click leaves no item of zero size
  // behind.
  Release();
  EXPECT_EQ(doc_.ItemCount, 0);
  EXPECT_EQ(doc_.Dirty, 0);
  EXPECT_TRUE(surface_->calls.empty());
}

TEST_F(MouseDrag, MovesWithoutTheButtonAreIgnored) {
  settings_.DrawMode = kModeBox;
  // No press has set ButtonDown, so the move is dropped although the message says that the button
  // is held.
  Move(50, 50);
  EXPECT_TRUE(surface_->calls.empty());
  Press(20, 20);
  // The opposite case: ButtonDown is set by the press, but the last argument says the button is no
  // longer held.
  Send(CanvasMessage::MouseMove, 80, 80, false, false);
  EXPECT_TRUE(surface_->calls.empty());
  EXPECT_EQ(drag_.Dragged, 0);
}

TEST_F(MouseDrag, PressPointsLeftOfTheCanvasCountAsZero) {
  settings_.DrawMode = kModeLine;
  settings_.SnapToGrid = 0;
  canvas_.ViewOrigin = {100, 0};
  // Client values are limited before the view origin is added. At a press negatives become 0, so
  // the start is (100, 0), while a move keeps them: 100 - 7 = 93.
  Press(-7, -3);
  EXPECT_EQ(drag_.DragStart, (CanvasPoint{100, 0}));
  Move(-7, -3);  // moves keep negative client values
  EXPECT_EQ(drag_.DragPoint, (CanvasPoint{93, -3}));
  Move(70000, 5);  // held at the 16-bit range
  EXPECT_EQ(drag_.DragPoint, (CanvasPoint{100 + 32767, 5}));
}

TEST_F(MouseDrag, LineIsHitFourPixelsBesideItButNotSix) {
  AddItem(doc_, MakeItem(kShapeLine, {100, 100, 100, 300}, "Line"));
  settings_.DrawMode = kModeSelect;
  // The upright line has no width, so its hit area is widened by 5 pixels to x from 95 up to, but
  // not including, 105. That takes in 96 but not 94, and the second press clears the selection by
  // hitting nothing.
  Press(96, 200);
  Release();
  EXPECT_EQ(doc_.Items[1].Selected, 1);
  Press(94, 200);
  Release();
  EXPECT_EQ(doc_.Items[1].Selected, 0);
}

TEST_F(MouseDrag, DoubleClickOpensTheTopItemInSelectMode) {
  AddItem(doc_, MakeItem(kShapeBox, {0, 0, 100, 100}));
  AddItem(doc_, MakeItem(kShapeBox, {50, 50, 150, 150}));
  settings_.DrawMode = kModeSelect;
  // Both boxes contain this point; the search runs from the highest slot down, so item 2 answers
  // first.
  EXPECT_EQ(DoubleClick(60, 60).PropertiesItem, 2);
  EXPECT_EQ(DoubleClick(10, 10).PropertiesItem, 1);
  EXPECT_EQ(port_.beeps, 0);
  EXPECT_EQ(DoubleClick(300, 300).PropertiesItem, 0);
  EXPECT_EQ(port_.beeps, 1);
  settings_.DrawMode = kModeBox;
  EXPECT_EQ(DoubleClick(60, 60).PropertiesItem, 0);
  EXPECT_EQ(port_.beeps, 2);
}

// The measuring tool: its ends snap to item points near them (marked) or to the grid, the status
// bar reads the distance, and neither the document nor the tool changes.
TEST_F(MouseDrag, MeasuringReadsTheDistanceAndChangesNothing) {
  AddItem(doc_, MakeItem(kShapeBox, {100, 100, 200, 160}));  // 5' x 3' at 20 a foot
  settings_.DrawMode = kModeMeasure;
  // On, so that the check after the release shows that this mode is exempt from Auto Select.
  settings_.AutoSelectMode = 1;
  const LayoutDocument before = doc_;
  // Counts the marks centred on p among the calls from index `from` on. A mark is a box reaching 3
  // pixels each way; one call shows it, while two mean it was erased and drawn again.
  auto marksAt = [&](std::size_t from, CanvasPoint p) {
    int found = 0;
    for (std::size_t k = from; k < surface_->calls.size(); ++k) {
      const RecordingSurface::Call& c = surface_->calls[k];
      if (c.Op == "Box" && c.x1 == p.x - 3 && c.y1 == p.y - 3 && c.x2 == p.x + 3 && c.y2 == p.y + 3) {
        EXPECT_EQ(c.State.Mix, MixMode::NotXor);
        ++found;
      }
    }
    return found;
  };

  EXPECT_EQ(Press(103, 98), kRefreshNone);  // 3.6 pixels from the corner: taken
  EXPECT_EQ(drag_.DragStart, (CanvasPoint{100, 100}));
  std::size_t drawn = surface_->calls.size();
  // The band runs 160 by 120 pixels from the corner, which is 8 by 6 feet and so 10 feet long.
  Move(263, 222);  // no item near: the grid point (260, 220)
  EXPECT_EQ(port_.status[1], "Measure:   10' 0\"     dx 8' 0\"  dy 6' 0\"");
  EXPECT_EQ(marksAt(drawn, {100, 100}), 1);
  EXPECT_EQ(marksAt(drawn, {260, 220}), 0);
  const RecordingSurface::Call* band = nullptr;
  for (const RecordingSurface::Call& c : surface_->calls)
    if (c.Op == "Line") band = &c;
  ASSERT_NE(band, nullptr);
  EXPECT_EQ((ItemRect{band->x1, band->y1, band->x2, band->y2}), (ItemRect{100, 100, 260, 220}));
  EXPECT_EQ(band->State.Pen, PenStyle::Dashed);
  EXPECT_EQ(band->State.Mix, MixMode::NotXor);

  drawn = surface_->calls.size();
  // The ends are 50 and 60 pixels apart, or 2.5 and 3 feet. The distance is 3.905 feet, 46.9
  // inches, which reads as 3 feet 11.
  Move(151, 164);  // 4 pixels below the bottom edge's midpoint (150, 160)
  EXPECT_EQ(port_.status[1], "Measure:   3' 11\"     dx 2' 6\"  dy 3' 0\"");
  EXPECT_EQ(marksAt(drawn, {100, 100}), 2);  // erased and drawn again with the band
  EXPECT_EQ(marksAt(drawn, {260, 220}), 0);
  EXPECT_EQ(marksAt(drawn, {150, 160}), 1);
  settings_.Units = kUnitsMetric;
  // Back to the 10 foot band with the units switched in mid-drag: 10, 8 and 6 feet are 3.048,
  // 2.438 and 1.829 metres.
  Move(263, 222);
  EXPECT_EQ(port_.status[1], "Measure:   3.05 m     dx 2.44 m  dy 1.83 m");
  Release();
  EXPECT_EQ(doc_.Items, before.Items);
  EXPECT_EQ(doc_.Dirty, 0);
  EXPECT_EQ(settings_.DrawMode, kModeMeasure);  // measuring is not drawing: Auto Select leaves it

  // The next press wipes the measurement left on the canvas; with Ctrl nothing snaps.
  EXPECT_EQ(Press(103, 98, true), kRefreshCanvas);
  EXPECT_EQ(drag_.DragStart, (CanvasPoint{103, 98}));
  Move(263, 222, true);
  EXPECT_EQ(drag_.DragPoint, (CanvasPoint{263, 222}));
  Release();
  EXPECT_EQ(doc_.Items, before.Items);
}

// A move drag shows the free distance to the items around the selection in the third part.
TEST_F(MouseDrag, MovingShowsTheClearance) {
  AddItem(doc_, MakeItem(kShapeBox, {100, 100, 140, 140}));    // 5'..7', the one moved
  AddItem(doc_, MakeItem(kShapeBox, {200, 100, 240, 140}));    // 10'..12' across
  LayoutItem above = MakeItem(kShapeBox, {120, 20, 200, 40});  // drawn at 200%: 3'..5' across, 0.5'..1' down
  above.ScaleFactor = 40;
  AddItem(doc_, above);
  settings_.DrawMode = kModeSelect;
  // Lies midway between grid lines and snaps to 120. The later pointer positions shift by 10 in
  // the same way, so each step is a whole number of feet and y does not change.
  Press(110, 110);
  EXPECT_EQ(settings_.DrawMode, kModeMoving);
  // The first stored step builds the index of the items that stay put. Later steps of this drag
  // reuse it, and the next press drops it.
  Move(130, 110);  // 1' right
  EXPECT_EQ(port_.status[2], "Clearance: left none  right 2' 0\"  up none  down none");
  Move(150, 110);  // 7'..9' across
  EXPECT_EQ(port_.status[2], "Clearance: left none  right 1' 0\"  up none  down none");
  Move(170, 110);
  EXPECT_EQ(port_.status[2], "Clearance: left none  right touching  up none  down none");
  Move(190, 110);
  EXPECT_EQ(port_.status[2], "Clearance: overlap");
  // From 200 back to 80 is 120 pixels or 6 feet left, so the left edge goes from 9 to 3 feet. The
  // item above ends at 1 foot and this one starts at 5, which leaves 4.
  Move(70, 110);  // 3'..5' across: under the item above, 4' below it
  EXPECT_EQ(port_.status[2], "Clearance: left none  right 5' 0\"  up 4' 0\"  down none");
  Release();
}

TEST(MouseCursor, ArrowInSelectAndMoveCrossHairOtherwise) {
  EditorSettings settings;
  // Indexed by the DrawMode value, so renumbering the modes or adding one means changing this
  // table and the loop bound below.
  const bool crossHair[] = {false, false, true, true, true, true, true};
  for (int32_t mode = 0; mode <= 6; ++mode) {
    settings.DrawMode = mode;
    EXPECT_EQ(CanvasShowsCrossHair(settings), crossHair[mode]) << mode;
  }
}

}  // namespace
}  // namespace editor
