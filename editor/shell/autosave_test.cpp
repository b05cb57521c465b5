#include "editor/shell/autosave.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "common/atomic_file.h"
#include "common/ini_profile.h"
#include "editor/document/document_files.h"
#include "editor/document/layout_file.h"

namespace editor {
namespace {

class StatusPort : public ShellPort {
 public:
  void SetStatusText(int part, const std::string& text) override { status[part] = text; }
  std::string status[2];
};

class Autosave : public ::testing::Test {
 protected:
  void SetUp() override {
    state.ProgramFolder = std::filesystem::temp_directory_path() / ("autosave_" + std::to_string(getpid()));
    std::filesystem::create_directories(state.ProgramFolder / "tempfiles");
    state.Document.FileName = (state.ProgramFolder / "layouts" / "kitchen.dat").string();
  }
  void TearDown() override { std::filesystem::remove_all(state.ProgramFolder); }

  void DrawBox() {
    AddDrawnItem(state.Document, state.Settings, kShapeBox, {20, 40, 100, 80});
  }
  LayoutFileContents Session() {
    LayoutFileContents contents;
    std::string error;
    EXPECT_TRUE(ReadLayoutFile(state.ProgramFolder / kSessionFile, contents, error)) << error;
    return contents;
  }

  ShellState state;
  StatusPort port;
  AutosaveState autosave;
};

TEST_F(Autosave, WritesTheSessionWhenIdleAfterAChange) {
  PrimeAutosave(autosave, state, 0);
  EXPECT_FALSE(AutosaveTick(autosave, state, port, 5000, 0)) << "nothing changed yet";
  DrawBox();
  EXPECT_FALSE(AutosaveTick(autosave, state, port, 6000, 5500)) << "input came 0.5 s ago";
  EXPECT_TRUE(AutosaveTick(autosave, state, port, 8000, 5500));
  LayoutFileContents session = Session();
  EXPECT_EQ(session.ItemCount, 1);
  EXPECT_EQ(session.Dirty, 1);
  // The settings file names the layout the session belongs to and says it is changed.
  common::IniProfile ini = common::ReadIniProfile(state.ProgramFolder / "roomvale.ini");
  EXPECT_EQ(common::GetProfileString(ini, "All", "FileName", ""), state.Document.FileName);
  EXPECT_EQ(common::GetProfileString(ini, "All", "Dirty", ""), "1");
  EXPECT_EQ(common::GetProfileString(ini, "All", "Left", "none"), "none") << "placement is the window's to write";
  EXPECT_FALSE(AutosaveTick(autosave, state, port, 20000, 5500)) << "unchanged since the write";
}

TEST_F(Autosave, WritesAtLeastEveryMinuteWhileInputKeepsComing) {
  PrimeAutosave(autosave, state, 0);
  DrawBox();
  EXPECT_FALSE(AutosaveTick(autosave, state, port, 59000, 58900));
  EXPECT_TRUE(AutosaveTick(autosave, state, port, 60000, 59900));
  DrawBox();
  EXPECT_FALSE(AutosaveTick(autosave, state, port, 100000, 99900));
  EXPECT_TRUE(AutosaveTick(autosave, state, port, 120000, 119900));
  EXPECT_EQ(Session().ItemCount, 2);
}

TEST_F(Autosave, FailedWriteIsReportedAndRetried) {
  PrimeAutosave(autosave, state, 0);
  DrawBox();
  std::filesystem::remove_all(state.ProgramFolder / "tempfiles");
  // A regular file where the folder should be: the write fails even for root.
  std::string ignored;
  common::WriteFileAtomically(state.ProgramFolder / "tempfiles", "x", ignored);
  EXPECT_FALSE(AutosaveTick(autosave, state, port, 5000, 0));
  EXPECT_NE(port.status[1].find("Autosave failed"), std::string::npos);
  std::filesystem::remove(state.ProgramFolder / "tempfiles");
  EXPECT_TRUE(AutosaveTick(autosave, state, port, 6000, 0));
}

TEST_F(Autosave, RunMarkerTellsAKilledRunFromAClosedOne) {
  EXPECT_FALSE(MarkRunStarted(state.ProgramFolder));
  MarkRunFinished(state.ProgramFolder);
  EXPECT_FALSE(MarkRunStarted(state.ProgramFolder));
  // No finish: the process was killed.
  EXPECT_TRUE(MarkRunStarted(state.ProgramFolder));
}

TEST_F(Autosave, FolderLockTellsASecondEditorOnTheSameFolder) {
  FolderLock first, second, other;
  EXPECT_TRUE(LockProgramFolder(state.ProgramFolder, first));
  EXPECT_FALSE(LockProgramFolder(state.ProgramFolder, second)) << "the first editor still runs";
  const std::filesystem::path elsewhere = state.ProgramFolder / "elsewhere";
  EXPECT_TRUE(LockProgramFolder(elsewhere, other)) << "another folder is another editor's";
  UnlockProgramFolder(first);
  EXPECT_TRUE(LockProgramFolder(state.ProgramFolder, second)) << "the first has gone";
  UnlockProgramFolder(second);
  UnlockProgramFolder(other);
}

}  // namespace
}  // namespace editor
