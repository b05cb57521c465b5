#include "editor/shell/dispatcher.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <random>
#include <set>

#include <unistd.h>

#include "common/atomic_file.h"
#include "common/text_field.h"
#include "editor/document/content_list.h"
#include "editor/document/layout_reports.h"
#include "editor/document/unit_text.h"
#include "editor/shell/autosave.h"
#include "editor/shell/command_tables.h"
#include "editor/shell/commands.h"
#include "editor/shell/history_commands.h"
#include "editor/shell/layout_menu.h"
#include "editor/shell/table_commands_test.h"

namespace editor {
namespace {

namespace fs = std::filesystem;

// Records what the dispatcher asks of the window and answers its questions.
class FakeShellPort : public ShellPort {
 public:
  void Beep() override { ++beeps; }
  void SetStatusText(int part, const std::string& text) override { status[part] = text; }
  void SetCaption(const std::string& text) override { caption = text; }
  common::MessageAnswer ShowMessage(const std::string& title, const std::string& text, common::MessageButtons,
                                    common::MessageIcon) override {
    questions.push_back(title + ": " + text);
    return answer;
  }
  std::optional<int32_t> ChooseColor(int32_t, std::array<int32_t, 16>&) override { return chosenColor; }
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  void PlaySound(const std::string& name) override { sounds.push_back(name); }
  bool OpenWithDesktop(const std::string& path) override {
    opened.push_back(path);
    return desktopOpens;
  }
  void ShowTextWindow(const std::string& title, const std::string& text) override {
    textWindows.push_back(title + ": " + text);
  }
  bool StartProcess(const std::string& program, const std::vector<std::string>& arguments) override {
    started.push_back(program);
    started.insert(started.end(), arguments.begin(), arguments.end());
    return startSucceeds;
  }
  void FillList() override { calls += "FillList;"; }
  void SetMenus() override { calls += "SetMenus;"; }
  void ManagePanels() override { calls += "ManagePanels;"; }
  void ResizeWindow() override { calls += "ResizeWindow;"; }
  void Present() override { calls += "Present;"; }
  int32_t HighlightedRow() const override { return highlighted; }
  int32_t ListRowCount() const override { return rows; }
  void SetListRowCheck(int32_t row, bool checked) override { checks.push_back({row, checked}); }
  void FillCategoryBox() override { calls += "FillCategoryBox;"; }
  void DisplayImages() override { calls += "DisplayImages;"; }
  bool EditItemProperties(int32_t item) override {
    edited.push_back(item);
    return true;
  }
  void ShowTraceWindow(bool open) override { traceOpen = open; }
  void TraceLine(const std::string& routine) override { trace.push_back(routine); }

  int beeps = 0;
  std::string status[3];  // pointer, messages, selection
  std::string caption, clipboard, calls;
  std::vector<std::string> questions, sounds, opened, trace, started, textWindows;
  std::vector<std::pair<int32_t, bool>> checks;
  common::MessageAnswer answer = common::MessageAnswer::Cancel;
  std::optional<int32_t> chosenColor;
  std::vector<int32_t> edited;
  int32_t highlighted = 0, rows = 0;
  bool traceOpen = false;
  bool startSucceeds = true;
  bool desktopOpens = true;
};

class DispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    folder = fs::temp_directory_path() / ("rv_dispatcher_" + std::to_string(rd()));
    fs::create_directories(folder);
    // The working files are named relative to the program folder, the editor's current directory.
    previous = fs::current_path();
    fs::current_path(folder);
    state.ProgramFolder = folder;
  }
  void TearDown() override {
    fs::current_path(previous);
    fs::remove_all(folder);
  }

  void WriteIni(const std::string& text) { std::ofstream(folder / "roomvale.ini", std::ios::binary) << text; }
  void WriteLibrary() {
    fs::create_directories(folder / "files");
    std::ofstream(folder / "files" / "library.txt", std::ios::binary)
        << "Category,Desc,Width,Depth,Height,Image\r\nChairs,Chair,18,18,30,chair.png\r\n"
        << "Tables,Table,48,30,30,table.png\r\n";
  }
  void AddBox(int32_t selected = 0) {
    LayoutItem item;
    item.Shape = kShapeBox;
    item.X2 = item.Y2 = 25;
    item.ScaleFactor = 20;
    item.Selected = selected;
    state.Document.Items.resize(state.Document.ItemCount + 1);
    state.Document.Items.push_back(item);
    ++state.Document.ItemCount;
  }

  // Closes the editor as the window does and starts a new one on the same folder.
  void Restart() {
    std::string error;
    ASSERT_TRUE(FinishEditor(state, port, true, error)) << error;
    state = ShellState{};
    state.ProgramFolder = folder;
    port = FakeShellPort{};
    StartEditor(state, port);
  }

  fs::path folder, previous;
  ShellState state;
  FakeShellPort port;
};

TEST_F(DispatcherTest, StartCreatesTheWorkingFoldersAndAFreshUntitledLayout) {
  fs::create_directory(folder / "images");
  std::ofstream(folder / "images" / "keep.png") << "x";
  StartEditor(state, port);
  for (const char* name : kWorkingFolders) EXPECT_TRUE(fs::is_directory(folder / name)) << name;
  EXPECT_TRUE(fs::exists(folder / "images" / "keep.png"));
  EXPECT_EQ(state.Phase, ShellPhase::Running);
  EXPECT_EQ(state.Document.ItemCount, 0);
  EXPECT_EQ(state.Document.FileName, (folder / "layouts" / "untitled.dat").string());
  EXPECT_EQ(port.caption, "Roomvale 1.22          " + (folder / "layouts" / "untitled.dat").string());
  EXPECT_EQ(state.Categories.Selected, 0);  // LastCat 1: "All"
  // The library and the panels come before the list, menus and canvas are brought up to date.
  EXPECT_EQ(port.calls.find("FillCategoryBox;DisplayImages;ManagePanels;ResizeWindow;"), 0u);
  EXPECT_NE(port.calls.find("FillList;"), std::string::npos);
  EXPECT_EQ(port.calls.substr(port.calls.size() - 8), "Present;");
}

TEST_F(DispatcherTest, TheDebugSettingSwitchesTheTraceOnAtStart) {
  WriteIni("[All]\r\nDebug= 1\r\nLastCat= 3\r\n");
  StartEditor(state, port);
  EXPECT_TRUE(state.Trace);
  EXPECT_FALSE(port.traceOpen);  // the window opens only when F10 switches the trace on
  EXPECT_EQ(port.trace.front(), "StartEditor");
  EXPECT_EQ(state.Categories.Selected, -1);  // no third category in an empty library
  DispatchCommand(state, port, kCmdTrace);
  EXPECT_FALSE(state.Trace);
  DispatchCommand(state, port, kCmdTrace);
  EXPECT_TRUE(state.Trace);
  EXPECT_TRUE(port.traceOpen);
}

TEST_F(DispatcherTest, TogglesFlipTheirSettingAndRefreshWhatShowsIt) {
  StartEditor(state, port);
  struct Case {
    int32_t command;
    int32_t EditorSettings::*setting;
    const char* calls;
  };
  const Case cases[] = {
      {kCmdSettings, &EditorSettings::GridLines, "SetMenus;Present;"},
      {kCmdGridLines, &EditorSettings::GridLines, "SetMenus;Present;"},
      {kCmdShowLibrary, &EditorSettings::ShowLibrary, "SetMenus;ManagePanels;ResizeWindow;"},
      {kCmdShowContent, &EditorSettings::ShowListView, "SetMenus;ManagePanels;ResizeWindow;"},
      {kCmdShowImages, &EditorSettings::ShowImages, "SetMenus;ManagePanels;ResizeWindow;Present;"},
      {kCmdSnap, &EditorSettings::SnapToGrid, "SetMenus;"},
      {kCmdSnapHalf, &EditorSettings::SnapHalf, "SetMenus;"},
      {kCmdSaveSession, &EditorSettings::AutoSave, "SetMenus;"},
      {kCmdMinRuler, &EditorSettings::MinRuler, "SetMenus;Present;"},
  };
  for (const Case& c : cases) {
    const int32_t before = state.Settings.*c.setting;
    port.calls.clear();
    DispatchCommand(state, port, c.command);
    EXPECT_EQ(state.Settings.*c.setting, before ^ 1) << c.command;
    EXPECT_EQ(port.calls, c.calls) << c.command;
  }
}

TEST_F(DispatcherTest, DrawingModesAndZoom) {
  StartEditor(state, port);
  DispatchCommand(state, port, kCmdLineMode);
  EXPECT_EQ(state.Settings.DrawMode, 4);
  DispatchCommand(state, port, kCmdEnterSelectMode);
  EXPECT_EQ(state.Settings.DrawMode, 0);
  DispatchCommand(state, port, kCmdZoom200);
  EXPECT_EQ(state.Settings.SF, 40);
  EXPECT_EQ(state.Settings.PPC, 40);
  DispatchCommand(state, port, kCmdZoom);
  EXPECT_EQ(state.Settings.SF, 60);
  DispatchCommand(state, port, kCmdZoom);
  EXPECT_EQ(state.Settings.SF, 4);
  EXPECT_EQ(state.Settings.FPC, 5);
  state.Settings.SF = 25;
  port.calls.clear();
  DispatchCommand(state, port, kCmdZoom);  // not a zoom scale: nothing changes, no repaint
  EXPECT_EQ(state.Settings.SF, 25);
  EXPECT_EQ(port.calls, "");
}

// An item spanning the whole 32-bit range at scale 1 (X1 = Y1 = INT_MIN, X2 = Y2 = INT_MAX), selected,
// beside a box at 0: each command that would move a coordinate past the limits beeps and leaves the
// layout, undo stack included, exactly as it was.
TEST_F(DispatcherTest, CommandsRefuseToMoveItemsBeyondTheCoordinateRange) {
  StartEditor(state, port);
  std::filesystem::create_directories("tempfiles");
  struct Case {
    const char* name;
    int32_t command;
    int32_t theta;
  };
  const Case cases[] = {
      {"Duplicate", kCmdDuplicate, 0},  {"Align to grid", kCmdAlignToGrid, 0},
      {"Left align", kCmdLeftAlign, 0}, {"Top align", kCmdTopAlign, 0},
      {"Paste", kCmdPaste, 0},          {"Rotate", kCmdRotate, INT32_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.Document = LayoutDocument{};
    AddBox(1);
    AddBox(1);
    AddBox();  // removed below: the undo stack must survive a refusal
    --state.Document.ItemCount;
    LayoutItem& extreme = state.Document.Items[1];
    extreme.X1 = extreme.Y1 = INT32_MIN;
    extreme.X2 = extreme.Y2 = INT32_MAX;
    extreme.ScaleFactor = 1;
    extreme.Theta = c.theta;
    state.Document.Items[2].ScaleFactor = 1;
    if (c.command == kCmdPaste) DispatchCommand(state, port, kCmdCopy);
    const LayoutDocument before = state.Document;
    port.beeps = 0;
    DispatchCommand(state, port, c.command);
    EXPECT_EQ(port.beeps, 1);
    EXPECT_EQ(state.Document.Items, before.Items);
    EXPECT_EQ(state.Document.ItemCount, before.ItemCount);
  }
  // The same commands on items well inside the range go ahead.
  state.Document = LayoutDocument{};
  AddBox(1);
  port.beeps = 0;
  for (int32_t command : {kCmdDuplicate, kCmdAlignToGrid, kCmdLeftAlign, kCmdTopAlign, kCmdRotate, kCmdCopy, kCmdPaste})
    DispatchCommand(state, port, command);
  EXPECT_EQ(port.beeps, 0);
  EXPECT_EQ(state.Document.ItemCount, 3);
}

// The mouse tools say what to show; the dispatcher writes the status parts and beeps.
TEST_F(DispatcherTest, CanvasMessagesShowTheirReadOutsAndBeeps) {
  StartEditor(state, port);
  AddBox();  // 0..25 at the default scale
  state.Settings.DrawMode = kModeSelect;
  port.status[0] = port.status[1] = "old";
  CanvasMouse(state, port, {CanvasMessage::LeftButtonDown, {10, 10}, true, false});
  EXPECT_EQ(port.status[0], "Loc:  0' 6\" , 0' 6\"");
  EXPECT_EQ(port.status[1], ":    1' 3\" x 1' 3\"     ( 15\" x 15\")");
  CanvasMouse(state, port, {CanvasMessage::LeftButtonUp, {0, 0}, false, false});
  EXPECT_EQ(port.beeps, 0);
  CanvasMouse(state, port, {CanvasMessage::LeftDoubleClick, {500, 500}, false, false});  // on no item
  EXPECT_EQ(port.beeps, 1);
  EXPECT_EQ(port.status[1], ":    1' 3\" x 1' 3\"     ( 15\" x 15\")");  // kept: nothing new to say
}

TEST_F(DispatcherTest, ColoursComeFromTheColourDialogAndCancelKeepsThem) {
  StartEditor(state, port);
  port.chosenColor = 0x00FF00;
  DispatchCommand(state, port, kCmdGridColor);
  EXPECT_EQ(state.Settings.GridColor, 0x00FF00);
  port.chosenColor.reset();
  DispatchCommand(state, port, kCmdBackgroundColor);
  EXPECT_EQ(state.Settings.BGColor, 16777215);
  DispatchCommand(state, port, kCmdDefaultColors);
  EXPECT_EQ(state.Settings.GridColor, 13882323);
}

TEST_F(DispatcherTest, LayoutMenusListTheLayoutsFolder) {
  StartEditor(state, port);
  const auto& empty = RebuildLayoutMenu(state, kCmdOpen);
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty[0].Command, kCmdOpenFromList);
  EXPECT_EQ(empty[0].Text, "No layout files found!");
  ASSERT_EQ(RebuildLayoutMenu(state, kCmdImport).size(), 1u);
  EXPECT_EQ(state.ImportMenu[0].Command, kCmdImportFromList);
  port.beeps = 0;
  DispatchCommand(state, port, kCmdOpenFromList);  // names no file: nothing happens
  DispatchCommand(state, port, kCmdImportFromList);
  EXPECT_EQ(port.beeps, 0);
  for (const char* name : {"kitchen.dat", "Bath.DAT", "notes.txt", "attic.dat"})
    std::ofstream(folder / "layouts" / name) << "";
  const auto& entries = RebuildLayoutMenu(state, kCmdImport);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Text, "Bath");
  EXPECT_EQ(entries[0].Command, kCmdImportFromList + 1);
  EXPECT_EQ(entries[2].Text, "kitchen");
  EXPECT_EQ(LayoutOfMenuCommand(folder, entries, kCmdImportFromList + 3), folder / "layouts" / "kitchen.dat");
  EXPECT_FALSE(LayoutOfMenuCommand(folder, entries, kCmdImportFromList + 4));
}

TEST_F(DispatcherTest, ContentListClicksFollowTheRowToItemRule) {
  StartEditor(state, port);
  AddBox();
  AddBox();
  AddBox();
  ContentListClicked(state, port, 0, true);  // the top row is item 3
  EXPECT_EQ(state.Document.Items[3].Selected, 1);
  ASSERT_EQ(port.checks.size(), 1u);
  EXPECT_EQ(port.checks[0], (std::pair<int32_t, bool>{0, true}));
  ContentListClicked(state, port, 2, false);
  EXPECT_EQ(state.Document.Items[1].Selected, 0);
  EXPECT_EQ(port.status[1], ":    1' 3\" x 1' 3\"     ( 15\" x 15\")");  // 25 pixels at 20 a foot
  port.status[1].clear();
  ContentListClicked(state, port, 3, false);  // below the last row
  ContentListClicked(state, port, -1, true);
  EXPECT_EQ(port.status[1], "");
  port.rows = 3;
  port.highlighted = 2;
  EXPECT_EQ(HighlightedItem(state, port), 2);
  port.highlighted = 0;
  EXPECT_EQ(HighlightedItem(state, port), 0);
}

// Every command a toolbar button, a drop-down, the menu bar or a key sends is one the dispatcher
// carries out, except the two the window keeps for itself (the search field and its close command).
// Each runs on a fresh editor with every question cancelled.
TEST_F(DispatcherTest, EveryCommandOfTheToolbarsMenusAndKeysIsCarriedOut) {
  std::set<int32_t> commands = testing::TableCommands();
  for (int32_t windowOwn : {int32_t{kCmdSearchLibrary}, int32_t{kCmdExit}}) commands.erase(windowOwn);
  ASSERT_FALSE(commands.empty());
  for (int32_t command : commands) {
    state = ShellState{};
    state.ProgramFolder = folder;
    port = FakeShellPort{};
    StartEditor(state, port);
    AddBox(1);
    EXPECT_TRUE(DispatchCommand(state, port, command)) << command;
  }
  StartEditor(state, port);
  EXPECT_FALSE(DispatchCommand(state, port, 9999));
}

TEST_F(DispatcherTest, CopyListAndTheShellCommands) {
  StartEditor(state, port);
  AddBox();
  DispatchCommand(state, port, kCmdCopyList);
  EXPECT_EQ(port.clipboard, "\r\n" + std::string(40, ' ') + " 1' 3\" x 1' 3\"");
  DispatchCommand(state, port, kCmdCaptureNext);
  EXPECT_EQ(state.Drag.CaptureNextSelection, 1);
  EXPECT_EQ(port.sounds, std::vector<std::string>{"MailBeep"});
  DispatchCommand(state, port, kCmdOpenLayoutFolder);
  DispatchCommand(state, port, kCmdEditLibraryFile);
  ASSERT_EQ(port.opened.size(), 2u);
  EXPECT_EQ(port.opened[0], (folder / "layouts").string());
  EXPECT_EQ(port.opened[1], (folder / "files/library.txt").string());
  AddBox(1);
  DispatchCommand(state, port, kCmdUnselectAll);
  EXPECT_EQ(state.Document.Items[2].Selected, 0);
}

TEST_F(DispatcherTest, ClosingWithoutSaveSessionDeletesTheSessionAndAsksOnlyWhenChanged) {
  WriteIni("[All]\r\nAutoSave= 0\r\n");
  StartEditor(state, port);
  std::ofstream(folder / "tempfiles" / "session.dat") << "";
  EXPECT_TRUE(RequestClose(state, port));
  EXPECT_TRUE(port.questions.empty());
  EXPECT_FALSE(fs::exists(folder / "tempfiles" / "session.dat"));

  state.Document.Dirty = 1;
  port.answer = common::MessageAnswer::Cancel;
  EXPECT_FALSE(RequestClose(state, port));
  ASSERT_EQ(port.questions.size(), 1u);
  EXPECT_EQ(port.questions[0], "Exit Roomvale: File has changed. Save changes before exiting Roomvale?");
  EXPECT_EQ(state.Document.Dirty, 1);
  EXPECT_EQ(state.Phase, ShellPhase::Running);

  port.answer = common::MessageAnswer::No;
  EXPECT_TRUE(RequestClose(state, port));
  EXPECT_EQ(state.Document.Dirty, 0);
}

TEST_F(DispatcherTest, FinishingSavesTheSettingsWithTheCategoryAndDocument) {
  WriteLibrary();
  StartEditor(state, port);
  CategoryChanged(state, port, 1);
  state.Document.FileName = (folder / "layouts" / "den.dat").string();
  state.Document.Dirty = 1;
  std::string error;
  ASSERT_TRUE(FinishEditor(state, port, true, error)) << error;
  const std::string text = common::ReadWholeFile(folder / "roomvale.ini").value_or("");
  EXPECT_NE(text.find("LastCat= 2"), std::string::npos);
  EXPECT_NE(text.find("den.dat"), std::string::npos);
  EXPECT_NE(text.find("Dirty= 1"), std::string::npos);
}

}  // namespace
}  // namespace editor

namespace editor {
namespace {

TEST_F(DispatcherTest, StartWithASessionRestoresItemsUndoStackAndDirtyUnderTheSettingsName) {
  const std::string named = (folder / "layouts" / "den.dat").string();
  StartEditor(state, port);
  state.Document.FileName = named;  // as after Save As
  AddBox();
  AddBox();
  DispatchCommand(state, port, kCmdRemove);  // one live item, one on the undo stack
  ASSERT_EQ(state.Document.ItemCount, 1);
  ASSERT_EQ(state.Document.Dirty, 1);
  EXPECT_TRUE(RequestClose(state, port));  // Save Session on: nothing asked
  EXPECT_TRUE(port.questions.empty());
  EXPECT_TRUE(fs::exists(folder / "tempfiles" / "session.dat"));
  Restart();
  EXPECT_EQ(state.Document.ItemCount, 1);
  EXPECT_EQ(UpperBound(state.Document), 2);
  EXPECT_EQ(state.Document.Dirty, 1);  // still marked changed
  EXPECT_EQ(state.Document.FileName, named);
  EXPECT_EQ(port.caption, "Roomvale 1.22          " + named);
  DispatchCommand(state, port, kCmdRestore);
  EXPECT_EQ(state.Document.ItemCount, 2);
}

TEST_F(DispatcherTest, ASecondEditorOnTheFolderLeavesTheFirstOnesSessionAlone) {
  // The first editor's unsaved work is in the session file, named by the settings.
  const std::string named = (folder / "layouts" / "den.dat").string();
  StartEditor(state, port);
  state.Document.FileName = named;
  AddBox();
  state.Document.Dirty = 1;
  ASSERT_TRUE(RequestClose(state, port));
  std::string error;
  ASSERT_TRUE(FinishEditor(state, port, true, error)) << error;
  const std::string session = common::ReadWholeFile(folder / "tempfiles" / "session.dat").value_or("");

  // A second editor started while the first runs: a fresh layout, not a copy of the other's.
  state = ShellState{};
  state.ProgramFolder = folder;
  state.SecondEditor = true;
  port = FakeShellPort{};
  StartEditor(state, port);
  EXPECT_EQ(state.Document.ItemCount, 0);
  EXPECT_EQ(fs::path(state.Document.FileName).filename(), "untitled.dat");
  AutosaveState autosave;
  PrimeAutosave(autosave, state, 0);
  AddBox();
  state.Document.Dirty = 1;
  state.Document.FileName = (folder / "layouts" / "hall.dat").string();
  EXPECT_FALSE(AutosaveTick(autosave, state, port, 100000, 0));
  // Closing asks, as no session keeps the changes, and leaves the session file as it was.
  port.answer = common::MessageAnswer::No;
  EXPECT_TRUE(RequestClose(state, port));
  ASSERT_EQ(port.questions.size(), 1u);
  EXPECT_EQ(port.questions[0], "Exit Roomvale: File has changed. Save changes before exiting Roomvale?");
  ASSERT_TRUE(FinishEditor(state, port, true, error)) << error;
  EXPECT_EQ(common::ReadWholeFile(folder / "tempfiles" / "session.dat").value_or(""), session);

  // The next start brings back the first editor's work under its own name.
  state = ShellState{};
  state.ProgramFolder = folder;
  StartEditor(state, port);
  EXPECT_EQ(state.Document.ItemCount, 1);
  EXPECT_EQ(state.Document.Dirty, 1);
  EXPECT_EQ(state.Document.FileName, named);
}

TEST_F(DispatcherTest, SaveSessionOffGivesAnEmptyUntitledLayoutNextTime) {
  WriteIni("[All]\r\nAutoSave= 0\r\n");
  StartEditor(state, port);
  AddBox();
  state.Document.Dirty = 0;  // as if just saved
  std::ofstream(folder / "tempfiles" / "session.dat", std::ios::binary) << std::string(320, '\0');
  EXPECT_TRUE(RequestClose(state, port));
  EXPECT_TRUE(port.questions.empty());
  EXPECT_FALSE(fs::exists(folder / "tempfiles" / "session.dat"));
  Restart();
  EXPECT_EQ(state.Document.ItemCount, 0);
  EXPECT_EQ(fs::path(state.Document.FileName).filename(), "untitled.dat");
}

TEST_F(DispatcherTest, AnsweringYesSavesTheLayoutBeforeClosing) {
  WriteIni("[All]\r\nAutoSave= 0\r\n");
  StartEditor(state, port);
  AddBox();
  state.Document.Dirty = 1;
  port.answer = common::MessageAnswer::Yes;
  EXPECT_TRUE(RequestClose(state, port));
  EXPECT_EQ(state.Document.Dirty, 0);
  EXPECT_EQ(fs::file_size(folder / "layouts" / "untitled.dat"), 2u * 320u);
}

TEST_F(DispatcherTest, AFailedSaveOnExitKeepsTheWindowOpen) {
  WriteIni("[All]\r\nAutoSave= 0\r\n");
  StartEditor(state, port);
  AddBox();
  state.Document.Dirty = 1;
  state.Document.FileName = (folder / "no such folder" / "x.dat").string();
  port.answer = common::MessageAnswer::Yes;
  EXPECT_FALSE(RequestClose(state, port));
  EXPECT_EQ(state.Document.Dirty, 1);
}

// The exit question's Yes saves as Save does: a layout another program changed meanwhile is not
// overwritten unasked, and without a yes to that the window stays open with the changes. While the
// editor runs, its record tells other editors on the folder which layout it has open.
TEST_F(DispatcherTest, AnExitSaveOfALayoutChangedOnDiskAsksFirst) {
  WriteIni("[All]\r\nAutoSave= 0\r\n");
  StartEditor(state, port);
  const fs::path record = folder / kOpenLayoutsFolder / (std::to_string(::getpid()) + ".txt");
#if !defined(_WIN32)  // the records of open layouts are kept on POSIX systems only
  EXPECT_EQ(common::ReadWholeFile(record).value_or(""), state.Document.FileName);
#endif
  AddBox();
  state.Document.Dirty = 1;
  std::string error;
  ASSERT_TRUE(common::WriteFileAtomically(state.Document.FileName, std::string(320, '\0'), error)) << error;
  port.answer = common::MessageAnswer::Yes;
  EXPECT_FALSE(RequestClose(state, port));  // the port has no answer to "Overwrite it?": Cancel
  EXPECT_EQ(state.Document.Dirty, 1);
  EXPECT_EQ(fs::file_size(state.Document.FileName), 320u);
  ASSERT_TRUE(FinishEditor(state, port, true, error)) << error;
  EXPECT_FALSE(fs::exists(record));
}

TEST_F(DispatcherTest, CtrlSOnAFreshLayoutWritesOneHeaderRecord) {
  StartEditor(state, port);
  DispatchCommand(state, port, kCmdSave);
  EXPECT_EQ(fs::file_size(folder / "layouts" / "untitled.dat"), 320u);
  EXPECT_EQ(port.status[1], "Layout saved as:  " + (folder / "layouts" / "untitled.dat").string());
}

TEST_F(DispatcherTest, ListMenusOpenAndImportTheNamedLayouts) {
  StartEditor(state, port);
  AddBox();
  AddBox();
  DispatchCommand(state, port, kCmdSave);
  fs::rename(folder / "layouts" / "untitled.dat", folder / "layouts" / "two.dat");
  DispatchCommand(state, port, kCmdNew);
  ASSERT_EQ(state.Document.ItemCount, 0);
  const auto& open = RebuildLayoutMenu(state, kCmdOpen);
  ASSERT_EQ(open.size(), 1u);
  DispatchCommand(state, port, open[0].Command);
  EXPECT_EQ(state.Document.ItemCount, 2);
  EXPECT_EQ(state.Document.FileName, (folder / "layouts" / "two.dat").string());
  const auto& import = RebuildLayoutMenu(state, kCmdImport);
  DispatchCommand(state, port, import[0].Command);
  EXPECT_EQ(state.Document.ItemCount, 4);
  EXPECT_EQ(state.Document.Dirty, 1);
}

// A layout named on the command line opens as Open opens it: after the unsaved-changes question when
// the restored session has changes, and not at all (with Open's message, nothing asked) when the
// file is not a layout.
TEST_F(DispatcherTest, ACommandLineLayoutOpensAsOpenDoes) {
  const fs::path outside = folder / "elsewhere";
  fs::create_directories(outside);
  StartEditor(state, port);
  AddBox();
  AddBox();
  AddBox();
  DispatchCommand(state, port, kCmdSave);
  fs::rename(folder / "layouts" / "untitled.dat", outside / "three.dat");
  std::ofstream(outside / "short.dat", std::ios::binary) << std::string(100, '\0');
  const std::string question = "Open Layout: File has changed. Save changes before opening new file?";
  struct {
    const char* name;
    const char* file;
    int32_t dirty;
    common::MessageAnswer answer;
    bool opens;
    std::string firstMessage;
  } cases[] = {
      {"no changes", "three.dat", 0, common::MessageAnswer::Cancel, true, ""},
      {"changes, No", "three.dat", 1, common::MessageAnswer::No, true, question},
      {"changes, Cancel", "three.dat", 1, common::MessageAnswer::Cancel, false, question},
      {"not a layout", "short.dat", 1, common::MessageAnswer::No, false, "Open Layout: The file was not opened."},
  };
  for (const auto& c : cases) {
    state.Document.Dirty = 0;
    DispatchCommand(state, port, kCmdNew);
    AddBox();
    state.Document.Dirty = c.dirty;
    const std::string before = state.Document.FileName;
    port.questions.clear();
    port.answer = c.answer;
    OpenCommandLineLayout(state, port, outside / c.file);
    EXPECT_EQ(port.questions.empty() ? "" : port.questions[0].substr(0, c.firstMessage.size()), c.firstMessage)
        << c.name;
    EXPECT_EQ(state.Document.ItemCount, c.opens ? 3 : 1) << c.name;
    EXPECT_EQ(state.Document.FileName, c.opens ? (outside / c.file).string() : before) << c.name;
    if (c.opens) {
      EXPECT_EQ(state.Document.Dirty, 0) << c.name;
      EXPECT_EQ(port.caption, "Roomvale 1.22          " + (outside / c.file).string()) << c.name;
    }
  }
}

TEST_F(DispatcherTest, DuplicateAndDeleteActOnTheSelection) {
  StartEditor(state, port);
  AddBox(1);
  port.calls.clear();
  DispatchCommand(state, port, kCmdDuplicate);
  EXPECT_EQ(state.Document.ItemCount, 2);
  EXPECT_NE(port.calls.find("FillList;"), std::string::npos);
  DispatchCommand(state, port, kCmdDeleteSelected);
  EXPECT_EQ(state.Document.ItemCount, 1);
  port.rows = 1;
  port.highlighted = 1;
  DispatchCommand(state, port, kCmdDeleteHighlighted);
  EXPECT_EQ(state.Document.ItemCount, 0);
}

}  // namespace
// An installed editor keeps its files in the user's data folder; the viewer it starts lies beside its
// executable, and is started on the scene written in the program folder.
TEST_F(DispatcherTest, The3DCommandStartsTheViewerBesideTheExecutable) {
  const fs::path executable = folder / "installed";
  fs::create_directories(executable / "3d");
#if defined(_WIN32)
  const fs::path viewer = executable / "3d" / "cubestead.exe";
#else
  const fs::path viewer = executable / "3d" / "cubestead";
#endif
  std::ofstream(viewer) << "viewer";
  state.ExecutableFolder = executable;
  StartEditor(state, port);
  DispatchCommand(state, port, kCmdView3D);
  ASSERT_EQ(port.started.size(), 5u);  // the program, the viewer's three options and the scene
  EXPECT_EQ(port.started[0], viewer.string());
  EXPECT_EQ(port.started.back(), fs::absolute(folder / "3d" / "roomvale.3db").string());
  EXPECT_TRUE(fs::exists(folder / "3d" / "roomvale.3db"));
  EXPECT_TRUE(port.questions.empty());

  // A viewer that cannot be started is reported with the program's path; none at all, quietly nothing.
  port.startSucceeds = false;
  DispatchCommand(state, port, kCmdView3D);
  ASSERT_EQ(port.questions.size(), 1u);
  EXPECT_EQ(port.questions[0], "Roomvale: The 3D viewer could not be started:\n\n" + viewer.string());
  fs::remove_all(executable / "3d");
  port.started.clear();
  DispatchCommand(state, port, kCmdView3D);
  EXPECT_EQ(port.questions.size(), 1u);
  EXPECT_TRUE(port.started.empty());
}

// An installed editor keeps its files in the user's data folder, but its program file lies in the
// executable's folder: a pending update replaces it there.
TEST_F(DispatcherTest, APendingUpdateReplacesTheProgramBesideTheExecutable) {
  const fs::path executable = folder / "installed";
  fs::create_directories(executable);
  std::ofstream(executable / "roomvale") << "old program";
  std::ofstream(executable / "roomvale.new") << "new program";
  state.ExecutableFolder = executable;
  StartEditor(state, port);
  state.UpdatePending = 1;
  const common::Status finished = FinishUpdate(state, port);
  ASSERT_TRUE(finished) << finished.Reason();
  EXPECT_EQ(common::ReadWholeFile(executable / "roomvale"), "new program");
  EXPECT_EQ(common::ReadWholeFile(executable / "roomvale.old"), "old program");
  EXPECT_FALSE(fs::exists(folder / "roomvale"));
  ASSERT_EQ(port.started.size(), 1u);
  EXPECT_EQ(fs::path(port.started[0]), fs::absolute(executable / "roomvale"));
}

// An installation that cannot be done (the download has gone since) says so, after the window has
// gone, and keeps the running program.
TEST_F(DispatcherTest, AFailedInstallationIsReportedAndKeepsTheProgram) {
  const fs::path executable = folder / "installed";
  fs::create_directories(executable);
  std::ofstream(executable / "roomvale") << "old program";
  state.ExecutableFolder = executable;
  StartEditor(state, port);
  port.questions.clear();
  state.UpdatePending = 1;
  EXPECT_FALSE(FinishUpdate(state, port));
  ASSERT_EQ(port.questions.size(), 1u);
  EXPECT_EQ(port.questions[0], "Online Update: The update could not be installed: the downloaded program " +
                                   (executable / "roomvale.new").string() +
                                   " is missing. The running program is kept.");
  EXPECT_EQ(common::ReadWholeFile(executable / "roomvale"), "old program");
  EXPECT_TRUE(port.started.empty());
  EXPECT_EQ(state.UpdatePending, 0);
}

// Online Update on a copy installed for the whole system refuses before it speaks to the network.
TEST_F(DispatcherTest, OnlineUpdateOfASystemInstallPointsToThePackageManager) {
#if defined(_WIN32)
  GTEST_SKIP() << "a folder this account cannot write to takes an access list on Windows (Wine keeps none)";
#else
  struct CountingNetwork : NetworkPort {
    int connects = 0;
    std::unique_ptr<TcpConnection> Connect(const std::string&, uint16_t, int) override {
      ++connects;
      return nullptr;
    }
  } network;
  const fs::path executable = folder / "installed";
  fs::create_directories(executable);
  std::ofstream(executable / "roomvale") << "program";
  // Root writes through permission bits; /proc/self is a folder no one can create a file in.
  state.ExecutableFolder = ::geteuid() == 0 ? fs::path("/proc/self") : executable;
  if (::geteuid() != 0) fs::permissions(executable, fs::perms(0555));
  state.Network = &network;
  StartEditor(state, port);
  DispatchCommand(state, port, kCmdOnlineUpdate);
  fs::permissions(executable, fs::perms(0755));
  EXPECT_EQ(network.connects, 0);
  EXPECT_EQ(state.UpdatePending, 0);
  ASSERT_EQ(port.questions.size(), 1u);
  EXPECT_EQ(port.questions[0].rfind("Online Update: Roomvale is installed in " + state.ExecutableFolder.string(), 0),
            0u);
  EXPECT_NE(port.questions[0].find("package manager"), std::string::npos);
#endif
}

}  // namespace editor

namespace editor {
namespace {

TEST_F(DispatcherTest, ShowItemPropertiesListsTheTopItemUnderTheMenuPoint) {
  StartEditor(state, port);
  AddBox();  // 0..25 at ScaleFactor 20, SF 20
  AddBox();
  state.Document.Items[2].X1 = 10;
  state.Document.Items[2].X2 = 30;
  ContextMenuRequested(state, 12, 5);  // the fake port's client point is the screen point
  DispatchCommand(state, port, kCmdItemProperties);
  ASSERT_EQ(port.questions.size(), 1u);
  EXPECT_EQ(port.questions[0].rfind("Show Item Properties: ", 0), 0u);
  EXPECT_NE(port.questions[0].find("Bounding Rect:\t 10 0 30 25"), std::string::npos);
  port.beeps = 0;
  ContextMenuRequested(state, 30, 5);  // the right edge lies outside item 2, and item 1 ends at 25
  DispatchCommand(state, port, kCmdItemProperties);
  EXPECT_EQ(port.beeps, 1);
  EXPECT_EQ(port.questions.size(), 1u);
}

}  // namespace
}  // namespace editor

namespace editor {
namespace {

TEST_F(DispatcherTest, ASessionThatCannotBeWrittenAsksBeforeChangesAreLost) {
  WriteIni("[All]\r\nAutoSave= 1\r\n");
  StartEditor(state, port);
  AddBox();
  state.Document.Dirty = 1;
  // A file where the temporary files folder should be: the session cannot be written.
  fs::remove_all(folder / "tempfiles");
  std::ofstream(folder / "tempfiles") << "not a folder";
  port.answer = common::MessageAnswer::Cancel;
  EXPECT_FALSE(RequestClose(state, port));
  ASSERT_FALSE(port.questions.empty());
  EXPECT_EQ(port.questions.back(), "Exit Roomvale: File has changed. Save changes before exiting Roomvale?");
  port.answer = common::MessageAnswer::Yes;
  EXPECT_TRUE(RequestClose(state, port));
  EXPECT_EQ(fs::file_size(folder / "layouts" / "untitled.dat"), 2u * 320u);
}

}  // namespace
}  // namespace editor

namespace editor {
namespace {

TEST_F(DispatcherTest, TheLibraryPanelAddsThePictureUnderADoubleClick) {
  WriteLibrary();
  WriteIni("[All]\r\nLastCat= 3\r\n");
  StartEditor(state, port);
  ASSERT_EQ(state.Categories.Items.size(), 3u);  // All, Chairs, Tables
  EXPECT_EQ(state.Categories.Text(), "Tables");
  port.calls.clear();
  LibraryDoubleClicked(state, port, 40, 130);  // below the only member: nothing
  EXPECT_EQ(state.Document.ItemCount, 0);
  LibraryDoubleClicked(state, port, 40, 30);
  ASSERT_EQ(state.Document.ItemCount, 1);
  EXPECT_EQ(common::FieldText(state.Document.Items[1].Image), "table.png");
  EXPECT_EQ(port.status[1], "Table added");
  EXPECT_EQ(state.Document.Dirty, 1);
  EXPECT_NE(port.calls.find("FillList;"), std::string::npos);
  CategoryChanged(state, port, 0);
  EXPECT_EQ(state.Categories.Text(), "All");
  DispatchCommand(state, port, kCmdReloadLibrary);
  EXPECT_EQ(state.Categories.Text(), "All");
}

// Pieces chosen one after another step one grid cell right and down each instead of piling up; a
// dropped piece stands where it was dropped, snapped like a drawn corner.
TEST_F(DispatcherTest, LibraryPiecesStepApartAndDropWhereTheyAreDropped) {
  WriteLibrary();
  WriteIni("[All]\r\nLastCat= 1\r\nPPC= 20\r\nSF= 20\r\nFPC= 1\r\n");
  StartEditor(state, port);
  ASSERT_EQ(state.Settings.PPC, 20);
  auto corner = [&](int32_t item) {
    const LayoutItem& i = state.Document.Items[static_cast<std::size_t>(item)];
    return std::array{i.X1, i.Y1};
  };
  for (int i = 0; i < 3; ++i) LibraryDoubleClicked(state, port, 40, 30);  // "All": the chair
  ASSERT_EQ(state.Document.ItemCount, 3);
  EXPECT_EQ(corner(1), (std::array{40, 40}));
  EXPECT_EQ(corner(2), (std::array{60, 60}));
  EXPECT_EQ(corner(3), (std::array{80, 80}));
  EXPECT_EQ(state.Document.Items[3].Selected, 1);
  EXPECT_EQ(state.Document.Items[2].Selected, 0);
  port.calls.clear();
  LibraryDropped(state, port, 2, {327, 133}, false);  // the table
  ASSERT_EQ(state.Document.ItemCount, 4);
  EXPECT_EQ(common::FieldText(state.Document.Items[4].Desc), "Table");
  EXPECT_EQ((std::array{state.Document.Items[4].X1, state.Document.Items[4].Y1, state.Document.Items[4].X2,
                        state.Document.Items[4].Y2}),
            (std::array{320, 140, 400, 190}));
  EXPECT_NE(port.calls.find("FillList;"), std::string::npos);
  LibraryDropped(state, port, 2, {327, 133}, true);  // Ctrl held: where it was dropped
  EXPECT_EQ(corner(5), (std::array{327, 133}));
  LibraryDropped(state, port, 99, {0, 0}, false);  // no such entry
  EXPECT_EQ(state.Document.ItemCount, 5);
  // The search narrows what the double-click finds too.
  LibrarySearchChanged(state, port, "tab");
  EXPECT_NE(port.calls.find("DisplayImages;"), std::string::npos);
  LibraryDoubleClicked(state, port, 40, 30);
  EXPECT_EQ(common::FieldText(state.Document.Items[6].Desc), "Table");
}

TEST_F(DispatcherTest, DoubleClickOrEnterOnTheListOpensTheHighlightedItem) {
  StartEditor(state, port);
  AddBox();
  AddBox();
  AddBox();
  port.rows = 3;
  port.highlighted = 2;  // the second row from the top is item 2
  port.calls.clear();
  ContentListActivated(state, port);
  EXPECT_EQ(port.edited, std::vector<int32_t>{2});
  EXPECT_NE(port.calls.find("FillList;"), std::string::npos);
  port.highlighted = 0;
  ContentListActivated(state, port);
  EXPECT_EQ(port.edited.size(), 1u);
}

// The dispatcher asks the questions and shows the listings and beeps the core commands leave to it.
TEST_F(DispatcherTest, QuestionsListingsAndBeepsOfTheItemCommands) {
  StartEditor(state, port);
  struct Refusal {
    int32_t command;
    const char* calls;  // what is refreshed after the beep
  };
  for (const Refusal& c : {Refusal{kCmdRemove, "FillList;Present;"}, Refusal{kCmdRestore, "FillList;Present;"},
                           Refusal{kCmdDeleteSelected, ""}, Refusal{kCmdCopy, ""}, Refusal{kCmdPaste, ""}}) {
    state.Document.Dirty = 0;
    port.beeps = 0;
    port.calls.clear();
    DispatchCommand(state, port, c.command);
    EXPECT_EQ(port.beeps, 1) << c.command;
    EXPECT_EQ(port.calls, c.calls) << c.command;
    EXPECT_EQ(state.Document.Dirty, c.command == kCmdRemove || c.command == kCmdRestore ? 1 : 0) << c.command;
  }

  AddBox(1);
  AddBox(0);
  port.answer = common::MessageAnswer::Cancel;
  DispatchCommand(state, port, kCmdSerialize);
  ASSERT_EQ(port.questions.size(), 1u);
  EXPECT_EQ(port.questions[0],
            "Description Serialization: Change description on selected items to a sequential number?");
  EXPECT_EQ(common::FieldText(state.Document.Items[1].Desc), "");
  port.answer = common::MessageAnswer::Ok;
  DispatchCommand(state, port, kCmdSerialize);
  EXPECT_EQ(common::FieldText(state.Document.Items[1].Desc), "1");

  port.highlighted = 2;  // the second row from the top is item 1
  port.rows = 2;
  DispatchCommand(state, port, kCmdShowListedItem);
  EXPECT_EQ(port.questions.back(), "Show Item Properties: " + ItemListing(state.Document.Items[1]));
  DispatchCommand(state, port, kCmdDisplaySummary);
  EXPECT_EQ(port.questions.back(),
            "Layout Content Summary: " + ContentSummaryText(ContentListRows(state.Document, state.Settings)));
  DispatchCommand(state, port, kCmdCopySummary);
  EXPECT_EQ(port.clipboard, ContentSummaryText(ContentListRows(state.Document, state.Settings)));

  // List All Items: the file opened with the desktop, else its text in a window; an unwritable file
  // is reported.
  DispatchCommand(state, port, kCmdListItems);
  ASSERT_EQ(port.opened.size(), 1u);
  EXPECT_EQ(port.opened[0], (folder / "tempfiles" / "itemlist.txt").string());
  EXPECT_EQ(common::ReadWholeFile("tempfiles/itemlist.txt"), FullListing(state.Document) + "\r\n");
  port.desktopOpens = false;
  DispatchCommand(state, port, kCmdListItems);
  EXPECT_EQ(port.textWindows, std::vector<std::string>{"itemlist.txt: " + FullListing(state.Document) + "\r\n"});
  fs::remove_all("tempfiles");
  std::ofstream("tempfiles") << "not a folder";
  const std::size_t asked = port.questions.size();
  DispatchCommand(state, port, kCmdListItems);
  ASSERT_EQ(port.questions.size(), asked + 1);
  EXPECT_EQ(port.questions.back().rfind("List Items: The item listing could not be written.\n\n", 0), 0u);
  EXPECT_NE(port.questions.back().find("itemlist.txt"), std::string::npos);
  fs::remove("tempfiles");

  state.Settings.AskConfirmation = 1;
  port.answer = common::MessageAnswer::No;
  DispatchCommand(state, port, kCmdClear);
  EXPECT_EQ(port.questions.back(), "Clear Drawing: Clear all content?");
  EXPECT_EQ(state.Document.ItemCount, 2);
  port.answer = common::MessageAnswer::Yes;
  DispatchCommand(state, port, kCmdClear);
  EXPECT_EQ(state.Document.ItemCount, 0);
  state.Settings.AskConfirmation = 0;
  AddBox();
  port.questions.clear();
  DispatchCommand(state, port, kCmdClear);
  EXPECT_TRUE(port.questions.empty());
  EXPECT_EQ(state.Document.ItemCount, 0);
}

TEST_F(DispatcherTest, HelpCommands) {
  StartEditor(state, port);
  DispatchCommand(state, port, kCmdLocalHelp);
  ASSERT_EQ(port.questions.size(), 1u);
  EXPECT_EQ(port.questions[0].rfind("Local Help: Roomvale  v1.22\r\n", 0), 0u);
  DispatchCommand(state, port, kCmdHelp);
  ASSERT_EQ(port.opened.size(), 1u);
  EXPECT_NE(port.opened[0].find("/sw/roomvale.htm"), std::string::npos);
}

// The canvas's arrow keys: every press moves; held against the canvas's edge the key beeps once;
// during a mouse drag the keys wait; and with nothing selected they are left to the view.
TEST_F(DispatcherTest, ArrowKeysMoveBeepOnceAtTheEdgeAndWaitForADrag) {
  StartEditor(state, port);
  AddBox(1);  // (0, 0) to (25, 25): at the left edge already
  auto press = [&](CanvasKey key, bool repeat = false) {
    return CanvasKeyboard(state, port, {key, false, repeat, false, false});
  };
  auto release = [&](CanvasKey key, bool repeat = false) {
    return CanvasKeyboard(state, port, {key, true, repeat, false, false});
  };
  EXPECT_TRUE(press(CanvasKey::Left));
  EXPECT_TRUE(release(CanvasKey::Left, true));
  EXPECT_TRUE(press(CanvasKey::Left, true));
  EXPECT_TRUE(release(CanvasKey::Left));
  EXPECT_EQ(port.beeps, 1);
  EXPECT_EQ(state.Document.Items[1].X1, 0);
  EXPECT_TRUE(press(CanvasKey::Left));  // pressed anew: beeps anew
  release(CanvasKey::Left);
  EXPECT_EQ(port.beeps, 2);
  port.calls.clear();
  EXPECT_TRUE(press(CanvasKey::Right));
  EXPECT_EQ(state.Document.Items[1].X1, 20);
  EXPECT_EQ(state.Document.Dirty, 1);
  EXPECT_EQ(port.calls, "FillList;Present;");
  EXPECT_EQ(port.status[1].rfind(":   ", 0), 0u);  // the item's summary, as a press shows it
  // A drag in progress: the keys change nothing until its release.
  CanvasMouse(state, port, {CanvasMessage::LeftButtonDown, {25, 10}, true, false});
  EXPECT_TRUE(press(CanvasKey::Down));
  EXPECT_EQ(state.Document.Items[1].Y1, 0);
  CanvasMouse(state, port, {CanvasMessage::LeftButtonUp, {0, 0}, false, false});
  EXPECT_TRUE(press(CanvasKey::Down));
  EXPECT_EQ(state.Document.Items[1].Y1, 20);
  // Nothing selected: the view scrolls instead; Escape without a drag is the view's too.
  DispatchCommand(state, port, kCmdUnselectAll);
  EXPECT_FALSE(press(CanvasKey::Down));
  EXPECT_FALSE(press(CanvasKey::Escape));
}

// Arrange > Move Selection Left .. Down step the selection one grid cell as a press of the arrow
// key does, each entry one Move of the history; at the canvas's edge and with nothing selected they
// beep and move nothing.
TEST_F(DispatcherTest, MoveSelectionEntriesStepOneCellAsTheArrowKeys) {
  StartEditor(state, port);
  AddBox(1);  // (0, 0) to (25, 25): at the left and top edges
  struct Case {
    int32_t command;
    int32_t x1, y1;
    int beeps;
  };
  const Case cases[] = {
      {kCmdMoveSelectionLeft, 0, 0, 1},   {kCmdMoveSelectionUp, 0, 0, 2},     {kCmdMoveSelectionRight, 20, 0, 2},
      {kCmdMoveSelectionDown, 20, 20, 2}, {kCmdMoveSelectionDown, 20, 40, 2}, {kCmdMoveSelectionUp, 20, 20, 2},
  };
  for (const Case& c : cases) {
    DispatchCommand(state, port, c.command);
    EXPECT_EQ(state.Document.Items[1].X1, c.x1) << c.command;
    EXPECT_EQ(state.Document.Items[1].Y1, c.y1) << c.command;
    EXPECT_EQ(port.beeps, c.beeps) << c.command;
  }
  EXPECT_EQ(state.Document.Dirty, 1);
  EXPECT_EQ(port.status[1].rfind(":   ", 0), 0u);  // the item's summary, as a key press shows it
  EXPECT_EQ(HistoryCommandText(state, kCmdUndo), "Undo Move");
  DispatchCommand(state, port, kCmdUndo);
  EXPECT_EQ(state.Document.Items[1].Y1, 40);
  DispatchCommand(state, port, kCmdUndo);
  EXPECT_EQ(state.Document.Items[1].Y1, 20);
  DispatchCommand(state, port, kCmdUnselectAll);
  DispatchCommand(state, port, kCmdMoveSelectionRight);
  EXPECT_EQ(state.Document.Items[1].X1, 20);
  EXPECT_EQ(port.beeps, 3);
}

// View > Units switches every read-out and is kept for the next run; the third status part shows the
// selection's area, and a move's clearance while it is dragged.
TEST_F(DispatcherTest, UnitsAreAViewChoiceAndTheSelectionShowsItsArea) {
  StartEditor(state, port);
  LayoutItem room;
  room.Shape = kShapeBox;
  room.X1 = room.Y1 = 100;
  room.X2 = 340;  // 12' x 10' at 20 a foot
  room.Y2 = 300;
  room.ScaleFactor = 20;
  state.Document.Items.resize(1);
  state.Document.Items.push_back(room);
  state.Document.ItemCount = 1;
  EXPECT_EQ(port.status[2], "");
  DispatchCommand(state, port, kCmdSelectAll);
  EXPECT_EQ(port.status[2], "Area: 120 sq ft");
  EXPECT_FALSE(IsMenuBarEntryChecked(state.Settings, kCmdUnitsMetric));
  EXPECT_TRUE(IsMenuBarEntryChecked(state.Settings, kCmdUnitsFeet));

  port.calls.clear();
  DispatchCommand(state, port, kCmdUnitsMetric);
  EXPECT_EQ(state.Settings.Units, kUnitsMetric);
  EXPECT_TRUE(IsMenuBarEntryChecked(state.Settings, kCmdUnitsMetric));
  EXPECT_FALSE(IsMenuBarEntryChecked(state.Settings, kCmdUnitsFeet));
  EXPECT_EQ(port.status[2], "Area: 11.15 m\u00b2");
  for (const char* refresh : {"DisplayImages;", "SetMenus;", "FillList;"})
    EXPECT_NE(port.calls.find(refresh), std::string::npos) << refresh;

  // A move drag: the clearance while it lasts, the area again once it is over.
  state.Settings.DrawMode = kModeSelect;
  CanvasMouse(state, port, {CanvasMessage::LeftButtonDown, {200, 200}, true, false});
  CanvasMouse(state, port, {CanvasMessage::MouseMove, {220, 200}, true, false});
  EXPECT_EQ(port.status[2], "Clearance: left none  right none  up none  down none");
  CanvasMouse(state, port, {CanvasMessage::LeftButtonUp, {220, 200}, false, false});
  EXPECT_EQ(port.status[2], "Area: 11.15 m\u00b2");

  DispatchCommand(state, port, kCmdSummaryWithArea);
  ASSERT_FALSE(port.questions.empty());
  EXPECT_EQ(port.questions.back(),
            "Layout Content Summary: Total Items:  1\r\n\r\n 3.66 m x 3.05 m   1\r\n"
            "Total Floor Area: 11.15 m\u00b2");
  DispatchCommand(state, port, kCmdUnselectAll);
  EXPECT_EQ(port.status[2], "");

  DispatchCommand(state, port, kCmdMeasureMode);
  EXPECT_EQ(state.Settings.DrawMode, kModeMeasure);
  EXPECT_TRUE(IsMenuBarEntryChecked(state.Settings, kCmdMeasureMode));
  EXPECT_EQ(AcceleratorKeys(kCmdMeasureMode), std::vector<std::string>{"M"});
  Restart();
  EXPECT_EQ(state.Settings.Units, kUnitsMetric);
  DispatchCommand(state, port, kCmdUnitsFeet);
  EXPECT_EQ(state.Settings.Units, kUnitsFeetInches);
}

}  // namespace
}  // namespace editor
