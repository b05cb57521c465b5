#include "common/process_start.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "common/child_processes_test.h"
#include "common/temp_folder_test.h"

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
}

TEST(StartDetachedProcess, AProgramThatCannotRunIsReported) {
  for (const char* program : {"/nonexistent/cubestead", "/dev/null", "/"}) {
    Status started = StartDetachedProcess(program, {});
    ASSERT_FALSE(started) << program;
    EXPECT_NE(started.Reason().find(program), std::string::npos) << started.Reason();
  }
  for (const testing::ChildProcess& child : testing::ChildrenOfThisProcess())
    EXPECT_NE(child.State, 'Z') << "defunct child " << child.Pid;
}

}  // namespace
}  // namespace common
