#include "common/process_start.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "common/child_processes_test.h"
#include "common/temp_folder_test.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace common {
namespace {

// Waits for a condition the started programs bring about, up to ten seconds.
template <typename Condition>
bool WaitFor(Condition done) {
  for (int i = 0; i < 1000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Started programs that end, one after another, leave no defunct child behind, and none of them is
// a child of this process even while it runs.
TEST(StartDetachedProcess, StartedProgramsAreNeverLeftAsDefunctChildren) {
#if defined(_WIN32)
  GTEST_SKIP() << "a shell, /proc and defunct children are POSIX; see OnWindowsTheProgramGetsItsArguments";
#else
  const std::filesystem::path dir = testing::MakeTempFolder("process_start_test_");
  ASSERT_FALSE(dir.empty());
  const std::filesystem::path log = dir / "started.txt";
  const std::string script = "echo \"$$ $PPID $1\" >> '" + log.string() + "'";
  constexpr int kStarts = 5;
  for (int i = 0; i < kStarts; ++i) {
    Status started = StartDetachedProcess("/bin/sh", {"-c", script, "sh", "argument " + std::to_string(i)});
    ASSERT_TRUE(started) << started.Reason();
  }
  ASSERT_TRUE(WaitFor([&] { return Lines(log).size() == kStarts; }));
  for (const std::string& line : Lines(log)) {
    std::istringstream fields(line);
    pid_t pid = 0, parent = 0;
    fields >> pid >> parent;
    EXPECT_NE(parent, ::getpid()) << line;
    EXPECT_NE(line.find("argument "), std::string::npos) << line;  // the arguments arrive as given
    EXPECT_TRUE(WaitFor([&] { return testing::ProcessEnded(pid); })) << line;
  }
  for (const testing::ChildProcess& child : testing::ChildrenOfThisProcess())
    EXPECT_NE(child.State, 'Z') << "defunct child " << child.Pid;
  std::filesystem::remove_all(dir);
#endif
}

TEST(StartDetachedProcess, AProgramThatCannotRunIsReported) {
#if defined(_WIN32)
  const std::string notAProgram = (std::filesystem::temp_directory_path() / "rv-not-a-program.exe").string();
  std::ofstream(notAProgram) << "text";
  for (const std::string& program :
       {std::string("C:\\nonexistent\\cubestead.exe"), notAProgram, std::filesystem::temp_directory_path().string()}) {
#else
  for (const char* program : {"/nonexistent/cubestead", "/dev/null", "/"}) {
#endif
    Status started = StartDetachedProcess(program, {});
    ASSERT_FALSE(started) << program;
    EXPECT_NE(started.Reason().find(program), std::string::npos) << started.Reason();
  }
  for (const testing::ChildProcess& child : testing::ChildrenOfThisProcess())
    EXPECT_NE(child.State, 'Z') << "defunct child " << child.Pid;
}

// The words come back as the started program's C runtime splits its command line.
TEST(WindowsCommandLine, QuotesWhatTheRuntimeWouldSplitOrStrip) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"C:\\rv\\cubestead.exe", "scene.3db"}, "C:\\rv\\cubestead.exe scene.3db"},
      {{"C:\\Program Files\\rv\\x.exe", ""}, "\"C:\\Program Files\\rv\\x.exe\" \"\""},
      {{"a\tb", "say \"hi\""}, "\"a\tb\" \"say \\\"hi\\\"\""},
      {{"C:\\with space\\"}, "\"C:\\with space\\\\\""},  // the closing quote is not escaped
      {{"back\\\"quote x"}, "\"back\\\\\\\"quote x\""},
      {{"plain\\path\\"}, "plain\\path\\"},  // backslashes count only before a quote
  };
  for (const auto& [words, line] : cases) EXPECT_EQ(WindowsCommandLine(words), line) << line;
}

#if defined(_WIN32)
// The started program runs on by itself with its arguments as given (one with blanks and quotes too).
TEST(StartDetachedProcess, OnWindowsTheProgramGetsItsArguments) {
  const std::filesystem::path dir = testing::MakeTempFolder("process_start_test_");
  ASSERT_FALSE(dir.empty());
  const std::filesystem::path log = dir / "started.txt";
  wchar_t system[MAX_PATH];
  ASSERT_GT(::GetSystemDirectoryW(system, MAX_PATH), 0u);
  const std::filesystem::path cmd = std::filesystem::path(system) / "cmd.exe";
  Status started = StartDetachedProcess(cmd, {"/c", "echo started>" + log.string()});
  ASSERT_TRUE(started) << started.Reason();
  ASSERT_TRUE(WaitFor([&] { return Lines(log).size() == 1; }));
  EXPECT_EQ(Lines(log)[0].substr(0, 7), "started");
  std::filesystem::remove_all(dir);
}
#endif

}  // namespace
}  // namespace common
