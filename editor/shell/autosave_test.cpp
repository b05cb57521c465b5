/*
 * Exercises autosaving, the run marker, the folder lock and the clean-up of half-written saves
 * against a real folder on disk. The fixture gives every test a fresh program folder, and the
 * tests pass in clock times as plain milliseconds, so nothing waits. A tick takes the present time
 * and then the time of the last input; what it wrote is checked by reading the files back, and
 * what it reported by looking at the port.
 */
#include "editor/shell/autosave.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#if defined(_WIN32)
#include <io.h>
#include <share.h>
#else
#include <sys/file.h>
#endif
#include <unistd.h>

#include <fstream>

#include "common/atomic_file.h"
#include "common/ini_profile.h"
#include "editor/document/document_files.h"
#include "editor/document/layout_file.h"

namespace editor {
namespace {

// Keeps the last text set for each status part, so a test can look at it after a tick. The part
// number indexes the array directly and must be 0, 1 or 2.
class StatusPort : public ShellPort {
 public:
  void SetStatusText(int part, const std::string& text) override { status[part] = text; }
  std::string status[3];
};

class Autosave : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    state.ProgramFolder = std::filesystem::temp_directory_path() / ("autosave_" + std::to_string(getpid()));
    std::filesystem::create_directories(state.ProgramFolder / "tempfiles");
    // Only the name is needed: neither this file nor its layouts folder is made here.
    state.Document.FileName = (state.ProgramFolder / "layouts" / "kitchen.dat").string();
  }
  void TearDown() override { std::filesystem::remove_all(state.ProgramFolder); }

  // Each call adds one more item with the same numbers, so two calls lead to an item count of 2.
  void DrawBox() { AddDrawnItem(state.Document, state.Settings, kShapeBox, {20, 40, 100, 80}); }
  // Reads the session back from disk. A failed read is recorded as a test failure and gives
  // default contents, so the caller can go on without touching a missing result.
  LayoutFileContents Session() {
    common::Result<LayoutFileContents> contents = ReadLayoutFile(state.ProgramFolder / kSessionFile);
    EXPECT_TRUE(contents.Ok()) << contents.Reason();
    return contents ? *contents : LayoutFileContents{};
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
  // The last input is now 2.5 s old, which counts as idle; 0.5 s did not.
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
  // Input is 100 ms old at each tick of this test, so the idle rule never applies and only the
  // one-minute limit can cause a write.
  EXPECT_FALSE(AutosaveTick(autosave, state, port, 59000, 58900));
  EXPECT_TRUE(AutosaveTick(autosave, state, port, 60000, 59900));
  DrawBox();
  // The minute counts from the write at 60000: 40 s have passed here, and the full 60 s at 120000.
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
  // The folder itself is not put back, so the retry one second later has to succeed without it.
  std::filesystem::remove(state.ProgramFolder / "tempfiles");
  EXPECT_TRUE(AutosaveTick(autosave, state, port, 6000, 0));
}

// MarkRunStarted answers whether the run before it left its marker behind. The first start finds
// none, and the second follows a finish.
TEST_F(Autosave, RunMarkerTellsAKilledRunFromAClosedOne) {
  EXPECT_FALSE(MarkRunStarted(state.ProgramFolder));
  MarkRunFinished(state.ProgramFolder);
  EXPECT_FALSE(MarkRunStarted(state.ProgramFolder));
  // No finish: the process was killed.
  EXPECT_TRUE(MarkRunStarted(state.ProgramFolder));
}

// A refused lock object must stay usable: second fails while first holds the folder, then succeeds
// with the same object once first lets go. The folder elsewhere is not made beforehand.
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

// What saves killed in an earlier run left behind goes at the next start. A save running now, a
// file made since the run began, links, and anyone else's hidden files stay.
TEST_F(Autosave, StartRemovesTheLeftoversOfKilledSaves) {
  const std::filesystem::path& f = state.ProgramFolder;
  for (const char* sub : {"layouts", "3d", "files", "tempfiles/open"}) std::filesystem::create_directories(f / sub);
  const auto now = std::filesystem::file_time_type::clock::now();
  // The temporary stream is closed at the end of its own statement. The time has to be set after
  // that, because writing the text would change it again.
  auto make = [&](const std::filesystem::path& path, std::filesystem::file_time_type time) {
    std::ofstream(path) << "part of a save";
    std::filesystem::last_write_time(path, time);
  };
  // Each is a hidden file named after a file the editor saves, followed by six letters or digits.
  // Hall.DAT shows that upper case in the extension matches too.
  const std::filesystem::path leftovers[] = {
      f / ".roomvale.ini.Ab12Cd",          f / "tempfiles/.session.dat.x1Y2z3", f / "tempfiles/.clipboard.dat.QQQQQQ",
      f / "tempfiles/open/.record.a1b2c3", f / "layouts/.kitchen.dat.Zz9Yy8",   f / "layouts/.Hall.DAT.abcdef",
      f / "3d/.roomvale.3db.123456",       f / "files/.library.txt.aaaaaa",
  };
  // Each differs from a leftover in one way. The ending "backup" also has six letters, so the name
  // in front must count; others have the wrong extension or folder, are no hidden file, are too
  // new, or are held open.
  const std::filesystem::path kept[] = {
      f / ".bashrc.backup",           f / "layouts/.notes.txt.abcdef", f / "layouts/kitchen.dat",
      f / "3d/.other.3db.abcdef",     f / "images/.sofa.png.abcdef",   f / "layouts/.fresh.dat.abcdef",
      f / "layouts/.busy.dat.abcdef",
  };
  std::filesystem::create_directories(f / "images");
  for (const auto& path : leftovers) make(path, now - std::chrono::hours(1));
  for (const auto& path : kept) make(path, now - std::chrono::hours(1));
  make(f / "layouts/.fresh.dat.abcdef", now + std::chrono::hours(1));  // written after this run began
#if defined(_WIN32)
  // Symbolic links need a privilege on Windows. A save there holds its file open without sharing it.
  int busy = -1;
  ASSERT_EQ(::_wsopen_s(&busy, (f / "layouts/.busy.dat.abcdef").c_str(), _O_WRONLY, _SH_DENYRW, 0), 0);
  EXPECT_FALSE(MarkRunStarted(f));
  ::_close(busy);
#else
  // The link's own name fits the pattern of a leftover, so it stays only because it is a link.
  std::filesystem::create_symlink(f / "layouts/kitchen.dat", f / "layouts/.link.dat.abcdef");
  // A flock belongs to the opened file, not to the process, so this lock also blocks another open
  // in the same process and can play the part of a second editor.
  const int busy = ::open((f / "layouts/.busy.dat.abcdef").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(busy, LOCK_EX), 0);  // a save of another process is writing it

  EXPECT_FALSE(MarkRunStarted(f));
  ::close(busy);
#endif
  for (const auto& path : leftovers) EXPECT_FALSE(std::filesystem::exists(path)) << path;
  for (const auto& path : kept) EXPECT_TRUE(std::filesystem::exists(path)) << path;
#if !defined(_WIN32)
  EXPECT_TRUE(std::filesystem::is_symlink(f / "layouts/.link.dat.abcdef"));
#endif
  // Clearing leftovers must not take the marker that the same call leaves for the next start.
  EXPECT_TRUE(std::filesystem::exists(f / kRunMarkerFile));
  // Once no save holds it, the next start takes the busy one too.
  EXPECT_EQ(RemoveLeftoverSaves(f), 1);
}

}  // namespace
}  // namespace editor
