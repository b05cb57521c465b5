#include "editor/document/history_journal.h"

#include <gtest/gtest.h>

#include <string>

#include "common/file_stamp.h"
#include "editor/document/item_fixture_test.h"
#include "editor/document/layout_file.h"

namespace editor {
namespace {

using testing::AddItem;
using testing::MakeItem;

struct DocumentState {
  std::string Bytes;
  int32_t Dirty = 0;
  bool operator==(const DocumentState&) const = default;
};

DocumentState StateOf(const LayoutDocument& doc) { return {EncodeLayoutFile(doc.Items, doc.ItemCount, 0), doc.Dirty}; }

uint64_t SessionHash(const LayoutDocument& doc) {
  return common::ContentHash(EncodeLayoutFile(doc.Items, doc.ItemCount, doc.Dirty));
}

template <typename F>
void Record(EditHistory& h, LayoutDocument& doc, StepKind kind, ChangeFootprint footprint, F&& change) {
  BeginChange(h, doc, kind, footprint);
  change();
  EndChange(h, doc);
}

// A layout of four items, one removed on the undo stack, and a history of moves, an addition that
// dropped the undo stack, a clear that was undone, and a save between them.
struct Session {
  LayoutDocument Doc;
  EditHistory History;
  std::vector<DocumentState> States;  // the document at each position

  Session() {
    for (int i = 1; i <= 5; ++i) AddItem(Doc, MakeItem(kShapeBox, {10 * i, 0, 10 * i + 5, 5}));
    Doc.ItemCount = 4;
    Doc.Items[2].Selected = 1;
    ResetHistory(History, Doc);
    States.push_back(StateOf(Doc));
    Move(3);
    Record(History, Doc, StepKind::DrawBox, AddingItems(Doc), [&] {
      UnselectAll(Doc);
      DiscardUndoStack(Doc);
      AddItem(Doc, MakeItem(kShapeCircle, {100, 100, 140, 140}));
      Doc.Items.back().Selected = 1;
      Doc.Dirty = 1;
    });
    States.push_back(StateOf(Doc));
    Doc.Dirty = 0;  // saved here
    MarkSaved(History);
    States.back().Dirty = 0;
    Move(5);
  }
  void Move(int32_t d) {
    Record(History, Doc, StepKind::Move, SelectedItems(), [&] {
      for (int32_t i = 1; i <= Doc.ItemCount; ++i)
        if (Doc.Items[i].Selected != 0) Doc.Items[i].X1 += d;
      Doc.Dirty = 1;
    });
    States.push_back(StateOf(Doc));
  }
};

// Walks both histories to every position and compares the documents there.
void ExpectSameWalk(EditHistory a, LayoutDocument docA, EditHistory b, LayoutDocument docB) {
  ASSERT_EQ(a.Steps.size(), b.Steps.size());
  EXPECT_EQ(a.Position, b.Position);
  EXPECT_EQ(a.SavedPosition, b.SavedPosition);
  for (std::size_t p = a.Steps.size() + 1; p-- > 0;) {
    ASSERT_TRUE(GoToStep(a, docA, p));
    ASSERT_TRUE(GoToStep(b, docB, p));
    EXPECT_EQ(StateOf(docA), StateOf(docB)) << "position " << p;
    if (p < a.Steps.size()) {
      EXPECT_EQ(StepName(a.Steps[p].Kind), std::string(StepName(b.Steps[p].Kind)));
    }
  }
}

TEST(HistoryJournal, ReadsBackTheHistoryOfTheSession) {
  Session s;
  ASSERT_TRUE(Undo(s.History, s.Doc));  // one step undone, to be redone after the crash
  const std::string bytes = EncodeJournal(s.History, SessionHash(s.Doc));
  common::Result<EditHistory> read = ReadJournal(bytes, SessionHash(s.Doc), s.Doc, kDefaultHistoryBytes);
  ASSERT_TRUE(read) << read.Reason();
  EXPECT_EQ(read->Position, 2u);
  EXPECT_EQ(read->SavedPosition, 2);
  EXPECT_EQ(*NextRedoName(*read), "Move");
  EXPECT_GT(read->NextSerial, NewestSerial(s.History));
  ExpectSameWalk(s.History, s.Doc, *read, s.Doc);
  // Where the file is, the layout reads as unchanged; a step away from it, as changed.
  LayoutDocument doc = s.Doc;
  EditHistory h = *read;
  ASSERT_TRUE(Undo(h, doc));
  EXPECT_EQ(doc.Dirty, 1);
  ASSERT_TRUE(GoToStep(h, doc, 0));
  EXPECT_EQ(StateOf(doc).Bytes, s.States[0].Bytes);
  EXPECT_EQ(doc.Dirty, 1);  // the layout as opened is no longer the file
}

// Records appended at each session save lead to the history as it stands at the last one; a step
// made after undoing drops the undone step when read back.
TEST(HistoryJournal, AppendedRecordsFollowTheHistory) {
  Session s;
  std::string journal = EncodeJournal(s.History, SessionHash(s.Doc));
  uint64_t written = NewestSerial(s.History);
  ASSERT_TRUE(Undo(s.History, s.Doc));
  ASSERT_TRUE(Undo(s.History, s.Doc));
  s.Move(7);  // drops the two undone steps
  journal += EncodeJournalTail(s.History, written, SessionHash(s.Doc));
  written = NewestSerial(s.History);
  s.Doc.Dirty = 0;
  MarkSaved(s.History);
  s.Move(1);
  journal += EncodeJournalTail(s.History, written, SessionHash(s.Doc));
  common::Result<EditHistory> read = ReadJournal(journal, SessionHash(s.Doc), s.Doc, kDefaultHistoryBytes);
  ASSERT_TRUE(read) << read.Reason();
  ExpectSameWalk(s.History, s.Doc, *read, s.Doc);
}

TEST(HistoryJournal, DamagedForeignOrOutdatedJournalsGiveNoHistory) {
  Session s;
  const uint64_t hash = SessionHash(s.Doc);
  const std::string good = EncodeJournal(s.History, hash);
  ASSERT_TRUE(ReadJournal(good, hash, s.Doc, kDefaultHistoryBytes));
  struct Case {
    const char* name;
    std::string bytes;
    uint64_t hash;
  };
  std::string flipped = good;
  flipped[journal_layout::kHeaderSize + journal_layout::kRecordHeadSize + journal_layout::step::SizeBefore] ^= 0x10;
  std::string otherVersion = good;
  otherVersion[4] = 2;
  const Case cases[] = {
      {"empty", "", hash},
      {"not a journal", std::string(200, 'x'), hash},
      {"another version", otherVersion, hash},
      {"another session", good, hash + 1},
      {"cut short in its checkpoint", good.substr(0, good.size() - 3), hash},
      {"a changed byte in the first step", flipped, hash},
  };
  for (const Case& c : cases) EXPECT_FALSE(ReadJournal(c.bytes, c.hash, s.Doc, kDefaultHistoryBytes)) << c.name;
  // A journal whose steps end at another layout than the one restored.
  LayoutDocument other = s.Doc;
  other.ItemCount -= 1;
  EXPECT_FALSE(ReadJournal(good, hash, other, kDefaultHistoryBytes));
}

// A crash while records were appended leaves the journal up to the last whole record: the session
// saved before it comes back with its history.
TEST(HistoryJournal, CutShortAppendKeepsTheEarlierCheckpoint) {
  Session s;
  const LayoutDocument saved = s.Doc;
  const EditHistory savedHistory = s.History;
  std::string journal = EncodeJournal(s.History, SessionHash(s.Doc));
  const uint64_t written = NewestSerial(s.History);
  s.Move(9);
  const std::string tail = EncodeJournalTail(s.History, written, SessionHash(s.Doc));
  journal += tail.substr(0, tail.size() / 2);
  EXPECT_FALSE(ReadJournal(journal, SessionHash(s.Doc), s.Doc, kDefaultHistoryBytes));
  common::Result<EditHistory> read = ReadJournal(journal, SessionHash(saved), saved, kDefaultHistoryBytes);
  ASSERT_TRUE(read) << read.Reason();
  ExpectSameWalk(savedHistory, saved, *read, saved);
}

TEST(HistoryJournal, StaysWithinTheMemoryLimit) {
  Session s;
  for (int i = 0; i < 50; ++i) s.Move(1);
  const std::string bytes = EncodeJournal(s.History, SessionHash(s.Doc));
  // What the history counts against its limit covers its journal, so a journal rewritten whole is
  // never larger than the limit.
  EXPECT_LE(bytes.size(), s.History.Bytes);
  const std::size_t tenSteps = 10 * StepBytes(s.History.Steps.back());
  common::Result<EditHistory> read = ReadJournal(bytes, SessionHash(s.Doc), s.Doc, tenSteps);
  ASSERT_TRUE(read) << read.Reason();
  EXPECT_EQ(read->Steps.size(), 10u);
  EXPECT_EQ(read->Position, 10u);
  EXPECT_EQ(read->SavedPosition, -1);
}

}  // namespace
}  // namespace editor
