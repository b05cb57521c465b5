// Crash safety of whole-file saves: a child process saves in a loop and is killed at random moments;
// whatever the moment, the file on disk is one whole version, never a mix or a truncation. A save that
// runs out of room fails with a reason and leaves the old file.
#include <gtest/gtest.h>
#if defined(_WIN32)
#include <windows.h>
#else
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#endif
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "common/atomic_file.h"
#include "common/process_start.h"
#include "common/save_versions_test.h"

namespace common {
namespace {

using testing::Version;

class CrashSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("crash_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(CrashSafety, KilledSavesLeaveOneWholeVersion) {
#if defined(_WIN32)
  GTEST_SKIP() << "fork and signals are POSIX; see OnWindowsTerminatedSavesLeaveOneWholeVersion";
#else
  const std::filesystem::path file = dir / "layout.dat";
  // Two versions of different sizes, so a truncation or a mix cannot pass for either.
  const std::string versions[2] = {Version('a', 2 * 1024 * 1024), Version('b', 3 * 1024 * 1024 + 320)};
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file, versions[0], error)) << error;
  std::mt19937 random(12345);
  int kills = 0;
  for (int round = 0; round < 200; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int k = 1;; ++k) {
        std::string ignored;
        WriteFileAtomically(file, versions[k % 2], ignored);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 15000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    kills += WIFSIGNALED(status) ? 1 : 0;
    std::optional<std::string> now = ReadWholeFile(file);
    ASSERT_TRUE(now.has_value()) << "after kill " << round;
    ASSERT_TRUE(*now == versions[0] || *now == versions[1])
        << "after kill " << round << " the file holds " << now->size() << " bytes of neither version";
  }
  EXPECT_EQ(kills, 200);
  // Temporary files of killed saves may remain beside it, but never under the file's own name; the
  // sweep of the next start removes every one of them and keeps the file.
  EXPECT_TRUE(std::filesystem::exists(file));
  RemoveInterruptedSaves(dir, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(1), nullptr);
  std::vector<std::string> left;
  for (auto& e : std::filesystem::directory_iterator(dir)) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"layout.dat"});
#endif
}

TEST_F(CrashSafety, SaveThatRunsOutOfRoomKeepsTheOldFile) {
#if defined(_WIN32)
  GTEST_SKIP() << "fork and file-size limits are POSIX";
#else
  const std::filesystem::path file = dir / "settings.ini";
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file, "old settings", error));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A file-size limit stands in for a full disk: writes past it fail with EFBIG.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string reason;
    bool saved = WriteFileAtomically(file, std::string(1024 * 1024, 'x'), reason);
    _exit(!saved && reason.find("settings.ini") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail with a reason naming the file";
  EXPECT_EQ(ReadWholeFile(file).value(), "old settings");
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) (void)e, ++entries;
  EXPECT_EQ(entries, 1) << "the failed save left its temporary file behind";
#endif
}

#if defined(_WIN32)
// The same on Windows: a process that saves in a loop (MoveFileExW over the file) is terminated at
// random moments after its first save; the file is always one whole version, and the sweep of the
// next start removes the temporary files the terminated saves left.
TEST_F(CrashSafety, OnWindowsTerminatedSavesLeaveOneWholeVersion) {
  const std::filesystem::path file = dir / "layout.dat";
  const std::string versions[2] = {Version('a', 2 * 1024 * 1024), Version('b', 3 * 1024 * 1024 + 320)};
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file, versions[0], error)) << error;
  std::wstring command = std::filesystem::path(WindowsCommandLine({RV_SAVE_LOOP_PROBE, file.string()})).wstring();
  const std::wstring program = std::filesystem::path(RV_SAVE_LOOP_PROBE).wstring();
  std::mt19937 random(12345);
  constexpr int kRounds = 40;
  int kills = 0;
  bool seen[2] = {false, false};
  for (int round = 0; round < kRounds; ++round) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION saver{};
    ASSERT_TRUE(::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &saver));
    // Once the program has saved at least once (the versions differ in size; a busy machine may take
    // long to start it), at a moment of no pattern.
    const std::uintmax_t before = std::filesystem::file_size(file);
    std::error_code ec;
    for (int wait = 0; wait < 10000 && std::filesystem::file_size(file, ec) == before; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 15000));
    ::TerminateProcess(saver.hProcess, 99);
    ::WaitForSingleObject(saver.hProcess, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(saver.hProcess, &code);
    kills += code == 99 ? 1 : 0;
    ::CloseHandle(saver.hThread);
    ::CloseHandle(saver.hProcess);
    std::optional<std::string> now = ReadWholeFile(file);
    ASSERT_TRUE(now.has_value()) << "after kill " << round;
    ASSERT_TRUE(*now == versions[0] || *now == versions[1])
        << "after kill " << round << " the file holds " << now->size() << " bytes of neither version";
    seen[*now == versions[1] ? 1 : 0] = true;
  }
  EXPECT_EQ(kills, kRounds);
  EXPECT_TRUE(seen[0] && seen[1]) << "the saves were never interrupted between the two versions";
  RemoveInterruptedSaves(dir, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(1), nullptr);
  std::vector<std::string> left;
  for (auto& e : std::filesystem::directory_iterator(dir)) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"layout.dat"});
}
#endif

}  // namespace
}  // namespace common
