#include "editor/document/edit_history.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text_field.h"
#include "editor/document/item_fixture_test.h"

namespace editor {
namespace {

using testing::AddItem;
using testing::MakeItem;

// What undo must give back exactly: the records (undo stack included), the count and Dirty.
struct DocumentState {
  std::vector<LayoutItem> Items;
  int32_t ItemCount = 0;
  int32_t Dirty = 0;
  bool operator==(const DocumentState&) const = default;
};

DocumentState StateOf(const LayoutDocument& doc) { return {doc.Items, doc.ItemCount, doc.Dirty}; }

// Items 1..live at x = 10 i, then removed ones on the undo stack; item 2 selected.
LayoutDocument Layout(int live, int removed = 0) {
  LayoutDocument doc;
  for (int i = 1; i <= live + removed; ++i) AddItem(doc, MakeItem(kShapeBox, {10 * i, 0, 10 * i + 5, 5}));
  doc.ItemCount = live;
  if (live >= 2) doc.Items[2].Selected = 1;
  return doc;
}

void MoveSelected(LayoutDocument& doc, int32_t dx) {
  for (int32_t i = 1; i <= doc.ItemCount; ++i)
    if (doc.Items[i].Selected != 0) {
      doc.Items[i].X1 += dx;
      doc.Items[i].X2 += dx;
    }
}

// Records change as one step of kind within footprint.
template <typename F>
bool Record(EditHistory& h, LayoutDocument& doc, StepKind kind, ChangeFootprint footprint, F&& change) {
  BeginChange(h, doc, kind, footprint);
  change();
  return EndChange(h, doc);
}

TEST(EditHistory, StepKeepsOnlyTheRecordsItChanged) {
  LayoutDocument doc = Layout(1000);
  EditHistory h;
  ResetHistory(h, doc);
  const DocumentState before = StateOf(doc);
  ASSERT_TRUE(Record(h, doc, StepKind::Move, SelectedItems(), [&] {
    MoveSelected(doc, 7);
    doc.Dirty = 1;
  }));
  const DocumentState after = StateOf(doc);
  ASSERT_EQ(h.Steps.size(), 1u);
  const HistoryStep& step = h.Steps[0];
  ASSERT_EQ(step.Before.size(), 1u);
  ASSERT_EQ(step.After.size(), 1u);
  EXPECT_EQ(step.Before[0].Slot, 2);
  EXPECT_LT(StepBytes(step), 1024u);
  EXPECT_EQ(h.Bytes, StepBytes(step));
  EXPECT_EQ(*NextUndoName(h), "Move");
  EXPECT_FALSE(NextRedoName(h));

  ASSERT_TRUE(Undo(h, doc));
  EXPECT_EQ(StateOf(doc), before);
  EXPECT_EQ(*NextRedoName(h), "Move");
  ASSERT_TRUE(Redo(h, doc));
  EXPECT_EQ(StateOf(doc), after);
  EXPECT_FALSE(Redo(h, doc));
}

// Changes that grow, shrink and reorder the array, each done, undone and redone.
TEST(EditHistory, StepsThatChangeTheArray) {
  struct Case {
    const char* name;
    ChangeFootprint (*footprint)(const LayoutDocument&);
    void (*change)(LayoutDocument&);
  } cases[] = {
      {"add, dropping the undo stack", AddingItems,
       [](LayoutDocument& doc) {
         UnselectAll(doc);
         DiscardUndoStack(doc);
         AddItem(doc, MakeItem(kShapeCircle, {1, 2, 3, 4}));
         doc.Dirty = 1;
       }},
      {"clear", [](const LayoutDocument&) { return WholeLayout(); },
       [](LayoutDocument& doc) {
         Clear(doc);
         doc.Dirty = 1;
       }},
      {"remove the top item", [](const LayoutDocument&) { return NoItems(); },
       [](LayoutDocument& doc) { --doc.ItemCount; }},
      {"truncate", UndoStackSlots, [](LayoutDocument& doc) { DiscardUndoStack(doc); }},
      {"send to back", [](const LayoutDocument&) { return AllItems(); },
       [](LayoutDocument& doc) {
         LayoutItem top = doc.Items[4];
         doc.Items.erase(doc.Items.begin() + 4);
         doc.Items.insert(doc.Items.begin() + 1, top);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutDocument doc = Layout(4, 2);
    EditHistory h;
    ResetHistory(h, doc);
    const DocumentState before = StateOf(doc);
    ASSERT_TRUE(Record(h, doc, StepKind::Clear, c.footprint(doc), [&] { c.change(doc); }));
    const DocumentState after = StateOf(doc);
    ASSERT_TRUE(Undo(h, doc));
    EXPECT_EQ(StateOf(doc), before);
    ASSERT_TRUE(Redo(h, doc));
    EXPECT_EQ(StateOf(doc), after);
  }
}

TEST(EditHistory, NothingChangedRecordsNothing) {
  LayoutDocument doc = Layout(3);
  EditHistory h;
  ResetHistory(h, doc);
  EXPECT_FALSE(Record(h, doc, StepKind::Rotate, SelectedItems(), [] {}));
  // A change of Dirty alone is a step: undo gives the flag back.
  EXPECT_TRUE(Record(h, doc, StepKind::Remove, NoItems(), [&] { doc.Dirty = 1; }));
  EXPECT_FALSE(EndChange(h, doc));
}

TEST(EditHistory, DragOfManyStepsIsOneStep) {
  LayoutDocument doc = Layout(5);
  EditHistory h;
  ResetHistory(h, doc);
  const DocumentState before = StateOf(doc);
  BeginChange(h, doc, StepKind::Move, SelectedItems());
  for (int i = 0; i < 200; ++i) {
    BeginChange(h, doc, StepKind::Move, SelectedItems());  // each mouse message joins the open change
    MoveSelected(doc, 1);
  }
  ASSERT_TRUE(EndChange(h, doc));
  EXPECT_EQ(h.Steps.size(), 1u);
  EXPECT_EQ(doc.Items[2].X1, 220);
  ASSERT_TRUE(Undo(h, doc));
  EXPECT_EQ(StateOf(doc), before);
}

TEST(EditHistory, AnotherKindOfChangeEndsTheOpenOne) {
  LayoutDocument doc = Layout(3);
  EditHistory h;
  ResetHistory(h, doc);
  BeginChange(h, doc, StepKind::Move, SelectedItems());
  MoveSelected(doc, 5);
  Record(h, doc, StepKind::Rotate, SelectedItems(), [&] { doc.Items[2].Theta = 45; });
  ASSERT_EQ(h.Steps.size(), 2u);
  EXPECT_EQ(h.Steps[0].Kind, StepKind::Move);
  EXPECT_EQ(h.Steps[1].Kind, StepKind::Rotate);
  // Undo also ends an open change before it takes the newest step back.
  BeginChange(h, doc, StepKind::Move, SelectedItems());
  MoveSelected(doc, 5);
  ASSERT_TRUE(Undo(h, doc));
  EXPECT_EQ(doc.Items[2].X1, 25);
  EXPECT_EQ(*NextRedoName(h), "Move");
}

// The file holds one position; every other reads as changed, whatever Dirty was when its step was made.
TEST(EditHistory, DirtyFollowsTheSavedPosition) {
  LayoutDocument doc = Layout(3);  // as opened: Dirty 0
  EditHistory h;
  ResetHistory(h, doc);
  auto move = [&] {
    Record(h, doc, StepKind::Move, SelectedItems(), [&] {
      MoveSelected(doc, 1);
      doc.Dirty = 1;
    });
  };
  move();
  ASSERT_TRUE(Undo(h, doc));
  EXPECT_EQ(doc.Dirty, 0);  // back where the file is: closing does not ask
  ASSERT_TRUE(Redo(h, doc));
  EXPECT_EQ(doc.Dirty, 1);

  move();
  doc.Dirty = 0;  // saved with two steps done
  MarkSaved(h);
  ASSERT_TRUE(Undo(h, doc));
  EXPECT_EQ(doc.Dirty, 1);
  ASSERT_TRUE(Undo(h, doc));
  EXPECT_EQ(doc.Dirty, 1);  // the opened state is no longer what the file holds
  ASSERT_TRUE(GoToStep(h, doc, 2));
  EXPECT_EQ(doc.Dirty, 0);

  // A new step after undoing past the saved position leaves no position the file holds.
  ASSERT_TRUE(Undo(h, doc));
  move();
  ASSERT_TRUE(Undo(h, doc));
  EXPECT_EQ(doc.Dirty, 1);
  EXPECT_EQ(h.SavedPosition, -1);

  // A session restored with unsaved changes has no saved position at all.
  doc.Dirty = 1;
  ResetHistory(h, doc);
  move();
  ASSERT_TRUE(Undo(h, doc));
  EXPECT_EQ(doc.Dirty, 1);
}

TEST(EditHistory, OldestStepsGoWhenOverTheLimit) {
  LayoutDocument doc = Layout(3);
  EditHistory h;
  ResetHistory(h, doc);
  for (int i = 0; i < 10; ++i) Record(h, doc, StepKind::Move, SelectedItems(), [&] { MoveSelected(doc, 1); });
  const std::size_t oneStep = StepBytes(h.Steps[0]);
  const uint64_t oldest = h.Steps[0].Serial;
  SetHistoryLimit(h, 4 * oneStep);
  ASSERT_EQ(h.Steps.size(), 4u);
  EXPECT_EQ(h.Steps[0].Serial, oldest + 6);
  EXPECT_EQ(h.Position, 4u);
  EXPECT_EQ(h.SavedPosition, -1);  // the opened state went with the oldest steps
  while (Undo(h, doc)) {
  }
  EXPECT_EQ(doc.Items[2].X1, 26);
  // A step larger than the whole limit does not stay either.
  SetHistoryLimit(h, oneStep / 2);
  Record(h, doc, StepKind::Move, SelectedItems(), [&] { MoveSelected(doc, 1); });
  EXPECT_TRUE(h.Steps.empty());
  EXPECT_EQ(h.Bytes, 0u);
}

TEST(EditHistory, FootprintThatMissesRemovedSlotsStartsAfresh) {
  LayoutDocument doc = Layout(3, 2);
  EditHistory h;
  ResetHistory(h, doc);
  Record(h, doc, StepKind::Move, SelectedItems(), [&] { MoveSelected(doc, 1); });
  EXPECT_FALSE(Record(h, doc, StepKind::Truncate, SelectedItems(), [&] { DiscardUndoStack(doc); }));
  EXPECT_TRUE(h.Steps.empty());
  EXPECT_FALSE(Undo(h, doc));
}

TEST(EditHistory, UndoLooksUpPicturesAgain) {
  LayoutDocument doc = Layout(2);
  common::SetFieldText(doc.Items[1].Image, "sofa.png");
  doc.Items[1].ImagePos = 3;
  doc.Items[1].Selected = 1;
  EditHistory h;
  ResetHistory(h, doc);
  Record(h, doc, StepKind::Clear, WholeLayout(), [&] { Clear(doc); });
  // The cache was emptied with the layout; the picture now has another slot.
  PictureHooks pictures;
  pictures.AddImage = [](const std::string& name) { return name == "sofa.png" ? 1 : 0; };
  ASSERT_TRUE(Undo(h, doc, pictures));
  EXPECT_EQ(doc.Items[1].ImagePos, 1);
  EXPECT_EQ(doc.Items[2].ImagePos, 0);  // no picture, nothing looked up
}

}  // namespace
}  // namespace editor
