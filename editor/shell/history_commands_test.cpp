#include "editor/shell/history_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/text_field.h"
#include "editor/canvas/image_cache.h"
#include "editor/canvas/mouse_test_support.h"
#include "editor/document/history_journal.h"
#include "editor/document/item_fixture_test.h"
#include "editor/document/layout_file.h"
#include "editor/document/scratch_folder_test.h"
#include "editor/shell/autosave.h"
#include "editor/shell/command_tables.h"
#include "editor/shell/commands.h"
#include "editor/shell/dispatcher.h"
#include "editor/shell/layout_menu.h"
#include "editor/shell/table_commands_test.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using testing::MakeItem;

// Answers every question with Yes or OK and every dialog as the case sets it; the properties dialog
// changes the item it is opened for.
class AnsweringPort : public ShellPort {
 public:
  common::MessageAnswer ShowMessage(const std::string&, const std::string&, common::MessageButtons buttons,
                                    common::MessageIcon) override {
    ++Questions;
    return buttons == common::MessageButtons::OkCancel ? common::MessageAnswer::Ok : common::MessageAnswer::Yes;
  }
  std::optional<std::string> InputBox(const common::InputBoxRequest&) override { return Input; }
  std::optional<int32_t> ChooseColor(int32_t, std::array<int32_t, 16>&) override { return 0x00FF00; }
  std::optional<std::string> OpenFileDialog(const common::FileDialogRequest&) override { return File; }
  std::optional<std::string> SaveFileDialog(const common::FileDialogRequest&) override { return std::nullopt; }
  void Beep() override { ++Beeps; }
  int32_t HighlightedRow() const override { return Highlighted; }
  int32_t ListRowCount() const override { return 5; }
  bool EditItemProperties(int32_t item) override {
    LayoutItem& edited = Document->Items[static_cast<std::size_t>(item)];
    edited.BGColor = 0x123456;
    common::SetFieldText(edited.Desc, "Sofa");
    Document->Dirty = 1;
    return true;
  }
  bool StartProcess(const std::string&, const std::vector<std::string>&) override { return true; }
  void HistoryChanged() override { ++HistoryChanges; }

  LayoutDocument* Document = nullptr;
  std::optional<std::string> Input;
  std::optional<std::string> File;
  int32_t Highlighted = 0;
  int Beeps = 0;
  int Questions = 0;
  int HistoryChanges = 0;
};

// What undo must give back byte for byte: the records with the undo stack, the count and Dirty.
struct DocumentState {
  std::string Bytes;
  int32_t Dirty = 0;
  bool operator==(const DocumentState&) const = default;
};

void PrintTo(const DocumentState& s, std::ostream* out) {
  *out << s.Bytes.size() / kLayoutItemSize << " slots, " << static_cast<int>(static_cast<uint8_t>(s.Bytes[0]))
       << " live, Dirty " << s.Dirty;
}

DocumentState StateOf(const LayoutDocument& doc) { return {EncodeLayoutFile(doc.Items, doc.ItemCount, 0), doc.Dirty}; }

class HistoryCommandsTest : public testing::ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    fs::create_directories(Folder() / "files");
    std::ofstream(Folder() / "files" / "library.txt", std::ios::binary)
        << "Category,Desc,Width,Depth,Height,Image\r\nChairs,Chair,18,18,30,chair.png\r\n";
    state.ProgramFolder = Folder();
    state.Canvas.Canvas = std::make_unique<testing::RecordingSurface>(800, 800);  // the rubber bands go there
    port.Document = &state.Document;
    StartEditor(state, port);
    state.Settings.AutoSelectMode = 0;  // the drawing tools stay chosen after a drawing
  }

  // Five items, 2 and 4 selected, 3 grouped and turned, one off the grid, two more on the undo stack,
  // as if just opened with the given Dirty.
  void OpenFixture(int32_t dirty) {
    std::vector<LayoutItem> items(1);
    items.push_back(MakeItem(kShapeBox, {20, 20, 60, 60}));
    common::SetFieldText(items.back().Image, "chair.png");
    items.back().ImagePos = AddImage(state.Canvas.Images, "chair.png");  // as a file's items get it
    items.push_back(MakeItem(kShapeBox, {100, 100, 160, 140}));
    items.push_back(MakeItem(kShapeBox, {200, 100, 240, 140}, "Table", "{g}"));
    items.back().Theta = 45;
    items.push_back(MakeItem(kShapeCircle, {305, 110, 360, 160}));
    items.push_back(MakeItem(kShapeLine, {400, 100, 460, 160}, "Line"));
    items.push_back(MakeItem(kShapeBox, {0, 300, 40, 340}, "Removed"));
    items.push_back(MakeItem(kShapeBox, {0, 400, 40, 440}, "Removed"));
    items[2].Selected = items[4].Selected = 1;
    state.Document.Items = items;
    state.Document.ItemCount = 5;
    state.Document.Dirty = dirty;
    ResetHistory(state.History, state.Document);
    state.Settings.DrawMode = kModeSelect;
  }

  void Mouse(CanvasMessage kind, int32_t x, int32_t y) {
    CanvasMouse(state, port, {kind, {x, y}, kind != CanvasMessage::LeftButtonUp, false});
  }
  void Drag(CanvasPoint from, CanvasPoint to) {
    Mouse(CanvasMessage::LeftButtonDown, from.x, from.y);
    for (int step = 1; step <= 4; ++step)
      Mouse(CanvasMessage::MouseMove, from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
    Mouse(CanvasMessage::LeftButtonUp, to.x, to.y);
  }

  ShellState state;
  AnsweringPort port;
};

// Every change of the layout is one step: done, undone and redone, the document is byte for byte
// what it was before and after.
TEST_F(HistoryCommandsTest, EveryChangeUndoesAndRedoesExactly) {
  const fs::path extra = Folder() / "layouts" / "extra.dat";
  {
    std::vector<LayoutItem> items(1);
    items.push_back(MakeItem(kShapeBox, {600, 600, 640, 640}, "Bed"));
    items.push_back(MakeItem(kShapeBox, {700, 600, 740, 640}, "Removed"));
    std::ofstream(extra, std::ios::binary) << EncodeLayoutFile(items, 1, 0);
  }
  struct Case {
    const char* name;
    std::function<void()> setup;  // before the state to come back to
    std::function<void()> change;
  };
  auto command = [&](int32_t c) { return [this, c] { DispatchCommand(state, port, c); }; };
  auto nothing = [] {};
  const Case cases[] = {
      {"draw a box", [&] { DispatchCommand(state, port, kCmdBoxMode); },
       [&] {
         Drag({500, 300}, {560, 340});
       }},
      {"draw a line", [&] { DispatchCommand(state, port, kCmdLineMode); },
       [&] {
         Drag({500, 300}, {560, 340});
       }},
      {"library insert", nothing, [&] { LibraryDoubleClicked(state, port, 40, 30); }},
      {"library drop", nothing,
       [&] {
         LibraryDropped(state, port, 1, {500, 500}, false);
       }},
      {"move by mouse", nothing,
       [&] {
         Drag({120, 120}, {160, 180});
       }},
      {"resize by mouse", nothing,
       [&] {
         Drag({95, 95}, {75, 55});
       }},
      {"delete", nothing, command(kCmdDeleteSelected)},
      {"delete highlighted", [&] { port.Highlighted = 1; }, command(kCmdDeleteHighlighted)},
      {"cut", nothing, command(kCmdCut)},
      {"paste", command(kCmdCopy), command(kCmdPaste)},
      {"import", [&] { port.File = extra.string(); }, command(kCmdImport)},
      {"import from list", nothing,
       [&] { DispatchCommand(state, port, RebuildLayoutMenu(state, kCmdImport).at(0).Command); }},
      {"duplicate", nothing, command(kCmdDuplicate)},
      {"group", nothing, command(kCmdGroup)},
      {"ungroup", [&] { state.Document.Items[3].Selected = 1; }, command(kCmdUngroup)},
      {"align to grid", nothing, command(kCmdAlignToGrid)},
      {"left align", nothing, command(kCmdLeftAlign)},
      {"top align", nothing, command(kCmdTopAlign)},
      {"bring to front", [&] { state.Document.Items[4].Selected = 0; }, command(kCmdBringToFront)},
      {"send to back", nothing, command(kCmdSendToBack)},
      {"rotate", nothing, command(kCmdRotate)},
      {"reset angle", nothing, command(kCmdResetAngle)},
      {"text location", nothing, command(kCmdTextLocation)},
      {"text orientation", nothing, command(kCmdTextOrientation)},
      {"heights", [&] { port.Input = "5:60"; }, command(kCmdNewZValues)},
      {"numbering", nothing, command(kCmdSerialize)},
      {"replace descriptions", [&] { port.Input = "box:Shelf"; }, command(kCmdReplaceDescriptions)},
      {"fill colour", nothing, command(kCmdSetFillColor)},
      {"properties", [&] { port.Highlighted = 2; }, [&] { ContentListActivated(state, port); }},
      {"properties by double click", nothing, [&] { Mouse(CanvasMessage::LeftDoubleClick, 210, 110); }},
      {"clear", nothing, command(kCmdClear)},
      {"truncate", nothing, command(kCmdTruncate)},
      {"remove last added", nothing, command(kCmdRemove)},
      {"restore", nothing, command(kCmdRestore)},
  };
  for (int32_t dirty : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (dirty ? ", unsaved" : ", as opened"));
      OpenFixture(dirty);
      c.setup();
      const DocumentState before = StateOf(state.Document);
      const std::size_t steps = state.History.Steps.size();
      const int beeps = port.Beeps;
      c.change();
      const DocumentState after = StateOf(state.Document);
      ASSERT_NE(after, before) << "the change changed nothing";
      ASSERT_EQ(state.History.Steps.size(), steps + 1) << "one change, one step";
      EXPECT_EQ(port.Beeps, beeps);
      DispatchCommand(state, port, kCmdUndo);
      EXPECT_EQ(StateOf(state.Document), before);
      DispatchCommand(state, port, kCmdRedo);
      EXPECT_EQ(StateOf(state.Document), after);
      EXPECT_EQ(port.Beeps, beeps);
    }
  }
}

// A command without a step must not change the layout (apart from selecting), or the steps would no
// longer fit it: every command of the toolbars, menus and keys is either recorded or leaves it alone.
TEST_F(HistoryCommandsTest, CommandsWithoutAStepLeaveTheLayoutAlone) {
  std::set<int32_t> commands = testing::TableCommands();
  // These replace or store the layout, or reach the network.
  for (int32_t replaces : {int32_t{0}, int32_t{kCmdNew}, int32_t{kCmdOpen}, int32_t{kCmdSave}, int32_t{kCmdSaveAs},
                           int32_t{kCmdOnlineUpdate}})
    commands.erase(replaces);
  auto withoutSelection = [](LayoutDocument doc) {
    for (LayoutItem& item : doc.Items) item.Selected = 0;
    return StateOf(doc);
  };
  port.Highlighted = 2;
  for (int32_t c : commands) {
    if (StepOfCommand(state.Document, c)) continue;
    OpenFixture(1);
    const DocumentState before = withoutSelection(state.Document);
    DispatchCommand(state, port, c);
    EXPECT_EQ(withoutSelection(state.Document), before) << "command " << c << " changes the layout without a step";
  }
}

TEST_F(HistoryCommandsTest, UndoToTheSavedLayoutReadsAsUnchanged) {
  DispatchCommand(state, port, kCmdBoxMode);
  Drag({40, 40}, {80, 80});
  DispatchCommand(state, port, kCmdSave);
  ASSERT_EQ(state.Document.Dirty, 0);
  Drag({140, 40}, {180, 80});
  EXPECT_EQ(HistoryCommandText(state, kCmdUndo), "Undo Draw Box");
  DispatchCommand(state, port, kCmdUndo);
  EXPECT_EQ(state.Document.Dirty, 0);
  EXPECT_EQ(HistoryCommandText(state, kCmdRedo), "Redo Draw Box");
  state.Settings.AutoSave = 0;
  const int questions = port.Questions;
  EXPECT_TRUE(RequestClose(state, port));
  EXPECT_EQ(port.Questions, questions);  // nothing to ask about
  state.Phase = ShellPhase::Running;
  DispatchCommand(state, port, kCmdRedo);
  EXPECT_EQ(state.Document.Dirty, 1);
  DispatchCommand(state, port, kCmdUndo);
  DispatchCommand(state, port, kCmdUndo);
  EXPECT_EQ(state.Document.Dirty, 1);  // the empty layout is not what the file holds
  EXPECT_EQ(state.Document.ItemCount, 0);
  // Nothing more to take back: a beep, and the entry greyed.
  const int beeps = port.Beeps;
  DispatchCommand(state, port, kCmdUndo);
  EXPECT_EQ(port.Beeps, beeps + 1);
  EXPECT_EQ(HistoryCommandText(state, kCmdUndo), "Undo");
  EXPECT_FALSE(HistoryCommandEnabled(state, kCmdUndo));
  // A new layout starts a history of its own.
  DispatchCommand(state, port, kCmdNew);
  EXPECT_FALSE(HistoryCommandEnabled(state, kCmdRedo));
  EXPECT_TRUE(state.History.Steps.empty());
}

TEST_F(HistoryCommandsTest, RemoveLastAddedIsAStepToo) {
  DispatchCommand(state, port, kCmdBoxMode);
  Drag({40, 40}, {80, 80});
  DispatchCommand(state, port, kCmdRemove);
  ASSERT_EQ(state.Document.ItemCount, 0);
  EXPECT_EQ(HistoryCommandText(state, kCmdUndo), "Undo Remove Last Added");
  DispatchCommand(state, port, kCmdUndo);
  EXPECT_EQ(state.Document.ItemCount, 1);
}

TEST_F(HistoryCommandsTest, HistoryMenuGoesToTheChosenStep) {
  DispatchCommand(state, port, kCmdBoxMode);
  for (int i = 0; i < 3; ++i) Drag({40 + 60 * i, 40}, {80 + 60 * i, 80});
  DispatchCommand(state, port, kCmdUndo);
  const std::vector<HistoryMenuEntry>& menu = RebuildHistoryMenu(state, port);
  ASSERT_EQ(menu.size(), 4u);
  EXPECT_EQ(menu[0].Text, "Draw Box");
  EXPECT_TRUE(menu[0].Undone);
  EXPECT_TRUE(menu[1].Current);
  EXPECT_EQ(menu[3].Text, kHistoryStartText);
  DispatchCommand(state, port, menu[3].Command);
  EXPECT_EQ(state.Document.ItemCount, 0);
  DispatchCommand(state, port, RebuildHistoryMenu(state, port)[0].Command);
  EXPECT_EQ(state.Document.ItemCount, 3);
  // A long history shows the steps around where the document stands.
  for (int i = 0; i < 60; ++i) DispatchCommand(state, port, kCmdRotate);
  for (int i = 0; i < 30; ++i) DispatchCommand(state, port, kCmdUndo);
  const std::vector<HistoryMenuEntry>& window = RebuildHistoryMenu(state, port);
  ASSERT_EQ(window.size(), kHistoryMenuSteps);
  std::size_t current = 0;
  while (!window[current].Current) ++current;
  EXPECT_EQ(window[current].Position, state.History.Position);
  EXPECT_EQ(current, 10u);
}

// An arrow key's press and its repeats, up to its release, are one step; so is the next press.
TEST_F(HistoryCommandsTest, OneKeyPressAndItsRepeatsAreOneStep) {
  OpenFixture(0);
  const DocumentState before = StateOf(state.Document);
  const int changes = port.HistoryChanges;
  auto key = [&](CanvasKey which, bool release, bool repeat) {
    CanvasKeyboard(state, port, CanvasKeyMessage{which, release, repeat, false, false});
  };
  key(CanvasKey::Right, false, false);
  for (int repeat = 0; repeat < 5; ++repeat) {  // a held key repeats as release-press pairs
    key(CanvasKey::Right, true, true);
    key(CanvasKey::Right, false, true);
  }
  EXPECT_TRUE(state.History.Steps.empty());
  key(CanvasKey::Right, true, false);
  ASSERT_EQ(state.History.Steps.size(), 1u);
  EXPECT_EQ(port.HistoryChanges, changes + 1);
  const DocumentState moved = StateOf(state.Document);
  EXPECT_NE(moved, before);
  key(CanvasKey::Down, false, false);
  key(CanvasKey::Down, true, false);
  ASSERT_EQ(state.History.Steps.size(), 2u);
  DispatchCommand(state, port, kCmdUndo);
  EXPECT_EQ(StateOf(state.Document), moved);
  DispatchCommand(state, port, kCmdUndo);
  EXPECT_EQ(StateOf(state.Document), before);
}

// Escape during a drag puts the items back where the press found them: nothing to undo then.
TEST_F(HistoryCommandsTest, AnEscapedDragLeavesNoStep) {
  OpenFixture(0);
  const DocumentState before = StateOf(state.Document);
  Mouse(CanvasMessage::LeftButtonDown, 120, 120);
  Mouse(CanvasMessage::MouseMove, 180, 160);
  ASSERT_NE(StateOf(state.Document), before);
  EXPECT_TRUE(CanvasKeyboard(state, port, CanvasKeyMessage{CanvasKey::Escape, false, false, false, false}));
  Mouse(CanvasMessage::MouseMove, 200, 200);
  Mouse(CanvasMessage::LeftButtonUp, 200, 200);
  EXPECT_EQ(StateOf(state.Document), before);
  EXPECT_TRUE(state.History.Steps.empty());
}

// A layout as a restart compares it: a layout read from a file has its pictures' cache slots
// looked up afresh.
DocumentState RestoredStateOf(LayoutDocument doc) {
  for (LayoutItem& item : doc.Items) item.ImagePos = 0;
  return StateOf(doc);
}

// The editor started again on the folder after it was killed, as the window starts it.
struct RestartedEditor {
  ShellState State;
  AnsweringPort Port;
  explicit RestartedEditor(const fs::path& folder) {
    State.ProgramFolder = folder;
    State.Canvas.Canvas = std::make_unique<testing::RecordingSurface>(800, 800);
    Port.Document = &State.Document;
    StartEditor(State, Port);
  }
};

// Killed after three edits that the autosave had written, the editor comes back with them, and Undo
// walks back through all three to the layout as it was before them.
TEST_F(HistoryCommandsTest, TheHistorySurvivesACrashWithTheSession) {
  DispatchCommand(state, port, kCmdBoxMode);
  Drag({40, 40}, {80, 80});
  const DocumentState before = RestoredStateOf(state.Document);
  AutosaveState autosave;
  PrimeAutosave(autosave, state, 0);
  Drag({140, 40}, {180, 80});
  ASSERT_TRUE(AutosaveTick(autosave, state, port, 10'000, 0));  // the journal is written whole
  DispatchCommand(state, port, kCmdRotate);
  Drag({240, 40}, {280, 80});
  ASSERT_TRUE(AutosaveTick(autosave, state, port, 20'000, 0));  // and then appended to
  const DocumentState edited = RestoredStateOf(state.Document);

  RestartedEditor again(Folder());
  EXPECT_EQ(RestoredStateOf(again.State.Document), edited);
  EXPECT_EQ(HistoryCommandText(again.State, kCmdUndo), "Undo Draw Box");
  for (int i = 0; i < 3; ++i) DispatchCommand(again.State, again.Port, kCmdUndo);
  EXPECT_EQ(RestoredStateOf(again.State.Document), before);
  for (int i = 0; i < 3; ++i) DispatchCommand(again.State, again.Port, kCmdRedo);
  EXPECT_EQ(RestoredStateOf(again.State.Document), edited);
}

// A journal that is damaged, belongs to another session or is no journal at all is left aside: the
// session comes back all the same, with no history.
TEST_F(HistoryCommandsTest, ADamagedOrForeignJournalIsIgnored) {
  DispatchCommand(state, port, kCmdBoxMode);
  AutosaveState autosave;
  PrimeAutosave(autosave, state, 0);
  Drag({40, 40}, {80, 80});
  Drag({140, 40}, {180, 80});
  ASSERT_TRUE(AutosaveTick(autosave, state, port, 10'000, 0));
  const fs::path journal = Folder() / kHistoryJournalFile;
  const std::string written = *common::ReadWholeFile(journal);
  const DocumentState edited = RestoredStateOf(state.Document);
  std::string error;
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"garbage", std::string(5000, '\x5a')},
      {"cut short", written.substr(0, written.size() - 10)},
      {"one byte changed",
       [&] {
         std::string b = written;
         b[b.size() / 2] ^= 1;
         return b;
       }()},
      {"another session's",
       [&] {
         LayoutDocument other = state.Document;
         other.Items[1].X1 += 1;
         return EncodeJournal(state.History,
                              common::ContentHash(EncodeLayoutFile(other.Items, other.ItemCount, other.Dirty)));
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(common::WriteFileAtomically(journal, c.bytes, error)) << error;
    RestartedEditor again(Folder());
    EXPECT_EQ(RestoredStateOf(again.State.Document), edited);
    EXPECT_TRUE(again.State.History.Steps.empty());
    DispatchCommand(again.State, again.Port, kCmdUndo);
    EXPECT_EQ(RestoredStateOf(again.State.Document), edited);
  }
  // As written, it brings the history back.
  ASSERT_TRUE(common::WriteFileAtomically(journal, written, error)) << error;
  EXPECT_EQ(RestartedEditor(Folder()).State.History.Steps.size(), 2u);
}

TEST_F(HistoryCommandsTest, TheJournalNeverGrowsPastTheMemoryLimit) {
  state.Settings.HistoryMemoryMB = 1;
  SetHistoryLimit(state.History, HistoryLimitOf(state.Settings));
  for (int i = 0; i < 300; ++i) testing::AddItem(state.Document, MakeItem(kShapeBox, {i, i, i + 10, i + 10}));
  ResetHistory(state.History, state.Document);
  DispatchCommand(state, port, kCmdSelectAll);
  AutosaveState autosave;
  PrimeAutosave(autosave, state, 0);
  const fs::path journal = Folder() / kHistoryJournalFile;
  std::uintmax_t largest = 0;
  for (int tick = 1; tick <= 16; ++tick) {
    // Each turn changes 300 records: the steps outgrow a megabyte together after a few.
    DispatchCommand(state, port, kCmdRotate);
    ASSERT_TRUE(AutosaveTick(autosave, state, port, tick * 10'000, 0));
    largest = std::max(largest, fs::file_size(journal));
    ASSERT_LE(largest, std::uintmax_t{1} << 20);
  }
  EXPECT_GT(largest, std::uintmax_t{1} << 19);  // the limit was reached, not avoided
  RestartedEditor again(Folder());
  EXPECT_EQ(again.State.History.Steps.size(), state.History.Steps.size());
}

}  // namespace
}  // namespace editor
