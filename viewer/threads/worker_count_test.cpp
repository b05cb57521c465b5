/*
 * Checks the CPU and worker counts in two ways. The quota lookup and the arithmetic of WorkersFor
 * run inside the test process, the lookup on folders in the temp directory that stand in for the
 * root of a system. Affinity and the environment variable are tested by starting the probe program
 * under a chosen CPU set and comparing the line it prints. That takes a new process for each
 * setting, because UsableCpus and WorkerLimit keep their first answer for the life of a process.
 * The Linux and Windows branches each define their own ProbePinnedTo and pinning test.
 */
#include "viewer/threads/worker_count.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
#elif defined(_WIN32)
#include <process.h>
#include <windows.h>

#include <bit>
#endif

#ifndef RV_WORKER_COUNT_PROBE
#error "RV_WORKER_COUNT_PROBE must name the probe program"
#endif

namespace viewer {
namespace {

namespace fs = std::filesystem;

// A folder laid out as the files a process reads under / to find its cgroup's CPU quota.
class CgroupTree {
 public:
  // The process id keeps test processes running at the same time out of each other's folders, and
  // name separates the trees within one process.
  explicit CgroupTree(const std::string& name)
      : root_(fs::temp_directory_path() / ("rv-cgroup-" + std::to_string(::getpid()) + "-" + name)) {
    // A process id can come round again, so a leftover folder is cleared first: a stale quota file
    // would give a limit to a case that expects none.
    fs::remove_all(root_);
    fs::create_directories(root_ / "proc/self");
  }
  ~CgroupTree() { fs::remove_all(root_); }
  // The path must be relative: joined to an absolute one, root_ would be dropped and the file
  // would land in the real file system.
  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path) << text;
  }
  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
};

// CpuMounts takes the fourth field as the mounted folder and the fifth as the mount point; after
// the lone dash come the type, the source and the options.
constexpr const char* kV2Mount = "30 20 0:26 / /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw\n";
// Only the first line can yield a quota, since the options of the second lack cpu. The comma in
// the first mount point is part of a folder name and must not be split.
constexpr const char* kV1Mounts =
    "33 32 0:30 / /sys/fs/cgroup/cpu,cpuacct rw,relatime - cgroup cgroup rw,cpu,cpuacct\n"
    "36 32 0:33 / /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory\n";

TEST(WorkerCount, CgroupQuotaIsTheTightestAlongTheProcessesCgroup) {
  struct Case {
    const char* name;
    std::string mountinfo, cgroup;
    std::vector<std::pair<std::string, std::string>> files;
    std::optional<double> quota;
  };
  // In the case with a tighter parent the walk goes from a/b (max, so no quota) to a (50000 /
  // 100000 = 0.5) to the mount's top (4.0), and 0.5 wins. In the container case the cgroup path
  // equals the mounted folder, so the relative path is "." and only the top is read.
  const std::vector<Case> cases = {
      {"v2 without a limit", kV2Mount, "0::/app\n", {{"sys/fs/cgroup/app/cpu.max", "max 100000\n"}}, std::nullopt},
      {"v2 one and a half CPUs", kV2Mount, "0::/app\n", {{"sys/fs/cgroup/app/cpu.max", "150000 100000\n"}}, 1.5},
      {"v2 a parent is tighter",
       kV2Mount,
       "0::/a/b\n",
       {{"sys/fs/cgroup/a/b/cpu.max", "max 100000\n"},
        {"sys/fs/cgroup/a/cpu.max", "50000 100000\n"},
        {"sys/fs/cgroup/cpu.max", "400000 100000\n"}},
       0.5},
      {"v2 in a container that sees its own cgroup as the root",
       "30 20 0:26 /docker/abc /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n",
       "0::/docker/abc\n",
       {{"sys/fs/cgroup/cpu.max", "200000 100000\n"}},
       2.0},
      {"v1 quota over period",
       kV1Mounts,
       "4:memory:/x\n2:cpu,cpuacct:/x\n",
       {{"sys/fs/cgroup/cpu,cpuacct/x/cpu.cfs_quota_us", "250000\n"},
        {"sys/fs/cgroup/cpu,cpuacct/x/cpu.cfs_period_us", "100000\n"}},
       2.5},
      {"v1 without a quota",
       kV1Mounts,
       "2:cpu,cpuacct:/\n",
       {{"sys/fs/cgroup/cpu,cpuacct/cpu.cfs_quota_us", "-1\n"},
        {"sys/fs/cgroup/cpu,cpuacct/cpu.cfs_period_us", "100000\n"}},
       std::nullopt},
      {"v1 and v2 together: the tighter",
       std::string(kV1Mounts) + "42 32 0:39 / /sys/fs/cgroup/unified rw - cgroup2 cgroup2 rw\n",
       "2:cpu,cpuacct:/\n0::/\n",
       {{"sys/fs/cgroup/cpu,cpuacct/cpu.cfs_quota_us", "300000\n"},
        {"sys/fs/cgroup/cpu,cpuacct/cpu.cfs_period_us", "100000\n"},
        {"sys/fs/cgroup/unified/cpu.max", "100000 100000\n"}},
       1.0},
      {"a mount point with a blank",
       "30 20 0:26 / /run/my\\040cgroups rw - cgroup2 cgroup2 rw\n",
       "0::/\n",
       {{"run/my cgroups/cpu.max", "300000 100000\n"}},
       3.0},
      {"nonsense in the files", kV2Mount, "0::/app\n", {{"sys/fs/cgroup/app/cpu.max", "lots\n"}}, std::nullopt},
      {"no cgroup files at all", "", "", {}, std::nullopt},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    CgroupTree tree(std::to_string(i));
    tree.Write("proc/self/mountinfo", c.mountinfo);
    tree.Write("proc/self/cgroup", c.cgroup);
    for (const auto& [path, text] : c.files) tree.Write(path, text);
    const std::optional<double> quota = CgroupCpuQuota(tree.Root());
    // Stops the test on a mismatch, so the expected value is not dereferenced below when it is
    // empty.
    ASSERT_EQ(quota.has_value(), c.quota.has_value()) << c.name;
    if (quota) {
      EXPECT_DOUBLE_EQ(*quota, *c.quota) << c.name;
    }
  }
}

TEST(WorkerCount, TheWorkSizeCapsTheWorkersAndARequestIsTakenAsItIs) {
  // The limit depends on the machine and the environment, so the expectations below are written
  // relative to it.
  const int32_t limit = WorkerLimit();
  ASSERT_GE(limit, 1);
  if (std::getenv(kWorkersVariable) == nullptr) {
    EXPECT_EQ(limit, UsableCpus());
  }
  EXPECT_EQ(WorkersFor(0, 1000), 1);
  // 999 / 1000 is 0 in whole numbers and is raised to 1; 3000 / 1000 below gives 3, unless the
  // limit is lower.
  EXPECT_EQ(WorkersFor(999, 1000), 1);
  EXPECT_EQ(WorkersFor(uint64_t{1} << 40, 1000), limit);
  EXPECT_EQ(WorkersFor(3000, 1000), std::min(limit, 3));
  EXPECT_EQ(WorkersFor(5, 1000, 7), 5) << "no more than one worker per item";
  EXPECT_EQ(WorkersFor(100, 1000, 7), 7) << "a request is not held to the least per worker";
  EXPECT_EQ(WorkersFor(0, 1000, 7), 1);
  EXPECT_EQ(WorkersFor(1 << 20, 1, 100000), kMaxWorkers);
}

#if defined(__linux__)
// Runs the probe in a child process limited to the given CPUs, with CUBESTEAD_WORKERS set to workers
// (unset when empty), and returns what it prints.
std::string ProbePinnedTo(const std::vector<int>& cpus, const std::string& workers) {
  int out[2];
  if (pipe(out) != 0) return "no pipe";
  // Everything the child needs is made before fork: between fork and exec it only makes system calls.
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int cpu : cpus) CPU_SET(cpu, &set);
  // The environment list holds a pointer into this string, so it has to live unchanged until
  // execve.
  std::string assignment = std::string(kWorkersVariable) + "=" + workers;
  std::vector<char*> environment;
  // An inherited setting is left out, or it would decide the count in the runs meant to have none.
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string(*e).rfind(std::string(kWorkersVariable) + "=", 0) != 0) environment.push_back(*e);
  }
  if (!workers.empty()) environment.push_back(assignment.data());
  environment.push_back(nullptr);
  char program[] = RV_WORKER_COUNT_PROBE;
  char* arguments[] = {program, nullptr};
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    // The affinity set here survives execve, so the probe is pinned from its start. The child
    // leaves with _exit, which does not flush output buffers copied from the parent.
    if (sched_setaffinity(0, sizeof(set), &set) != 0) _exit(3);
    execve(program, arguments, environment.data());
    _exit(4);
  }
  // The read loop below ends only when no write end is open, so the parent has to give up its own.
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t got; (got = read(out[0], buffer, sizeof(buffer))) > 0;)
    text.append(buffer, static_cast<std::size_t>(got));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // The text carries the raw wait status, not the exit code: a child that left with 3 shows as
  // "exit 768" (3 * 256).
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "exit " + std::to_string(status);
  return text;
}

TEST(WorkerCount, AChildPinnedToTwoCpusUsesTwoWorkers) {
  cpu_set_t mine;
  ASSERT_EQ(sched_getaffinity(0, sizeof(mine), &mine), 0);
  std::vector<int> two;
  // The CPUs are picked from this process's own mask, as others may not be open to the child.
  for (int cpu = 0; cpu < CPU_SETSIZE && two.size() < 2; ++cpu) {
    if (CPU_ISSET(cpu, &mine)) two.push_back(cpu);
  }
  if (two.size() < 2) GTEST_SKIP() << "this process may run on one CPU only";
  // A cgroup quota under two CPUs lowers the count further.
  const std::optional<double> quota = CgroupCpuQuota("/");
  // Rounds as UsableCpus does: a quota of 1.5 gives 2, and 0.5 gives 1. The small subtraction
  // keeps a quota a hair above a whole number from being rounded up to the next one.
  const int expected = quota ? std::min(2, static_cast<int>(std::max(1.0, std::ceil(*quota - 1e-9)))) : 2;
  const std::string pinned = "workers " + std::to_string(expected) + " cpus " + std::to_string(expected) + "\n";
  EXPECT_EQ(ProbePinnedTo(two, ""), pinned);
  EXPECT_EQ(ProbePinnedTo({two[0]}, ""), "workers 1 cpus 1\n");
  // The variable changes the worker count alone; the CPU count still comes from the mask and the
  // quota.
  EXPECT_EQ(ProbePinnedTo(two, "3"), "workers 3 cpus " + std::to_string(expected) + "\n") << "the variable overrides";
  EXPECT_EQ(ProbePinnedTo(two, "0"), pinned) << "an invalid count is ignored";
  EXPECT_EQ(ProbePinnedTo(two, "many"), pinned);
}
#elif defined(_WIN32)
// Runs the probe with the given affinity mask (set while it is suspended, before its first
// instruction), with CUBESTEAD_WORKERS set to workers (unset when empty), and returns what it prints.
std::string ProbePinnedTo(DWORD_PTR mask, const std::string& workers) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return "no pipe";
  ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  // The child takes this process's environment, with the variable as asked.
  char previous[64];
  // The child is started without an environment block of its own and so copies this process's; the
  // variable is changed here just for the start and put back after it.
  const DWORD had = ::GetEnvironmentVariableA(kWorkersVariable, previous, sizeof previous);
  ::SetEnvironmentVariableA(kWorkersVariable, workers.empty() ? nullptr : workers.c_str());
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  // The quotes keep a program path with blanks in one piece, as the program's name is taken from
  // the command line.
  std::string command = std::string("\"") + RV_WORKER_COUNT_PROBE + "\"";
  PROCESS_INFORMATION child{};
  const bool started = ::CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr,
                                        nullptr, &startup, &child);
  ::SetEnvironmentVariableA(kWorkersVariable, had > 0 && had < sizeof previous ? previous : nullptr);
  ::CloseHandle(writeEnd);
  if (!started) {
    ::CloseHandle(readEnd);
    return "not started";
  }
  // A failure is reported only at the end, so that the suspended child is still resumed, waited
  // for and its handles closed.
  const bool pinned = ::SetProcessAffinityMask(child.hProcess, mask);
  ::ResumeThread(child.hThread);
  std::string text;
  char buffer[256];
  // Reading ends when the child exits, because this process closed its own write end after
  // starting it.
  for (DWORD got = 0; ::ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0;) text.append(buffer, got);
  std::erase(text, '\r');  // its standard output is in text mode
  ::CloseHandle(readEnd);
  ::WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 1;
  ::GetExitCodeProcess(child.hProcess, &status);
  ::CloseHandle(child.hThread);
  ::CloseHandle(child.hProcess);
  if (!pinned) return "affinity not set";
  if (status != 0) return "exit " + std::to_string(status);
  return text;
}

// On Windows the count comes from the process's affinity mask.
TEST(WorkerCount, AChildPinnedToTwoCpusUsesTwoWorkers) {
  DWORD_PTR mine = 0, system = 0;
  ASSERT_TRUE(::GetProcessAffinityMask(::GetCurrentProcess(), &mine, &system));
  EXPECT_EQ(AffinityCpus(), std::popcount(static_cast<unsigned long long>(mine)));
  DWORD_PTR two = 0;
  // Collects the two lowest CPUs of the mask; bit becomes 0 once it is shifted past the top, which
  // ends the loop when there are fewer.
  for (DWORD_PTR bit = 1; bit != 0 && std::popcount(static_cast<unsigned long long>(two)) < 2; bit <<= 1)
    if (mine & bit) two |= bit;
  if (std::popcount(static_cast<unsigned long long>(two)) < 2) GTEST_SKIP() << "this process may run on one CPU only";
  // Keeps the lowest set bit: for 1100 in binary, the complement plus one ends in 0100, and the
  // two share just 0100.
  const DWORD_PTR one = two & (~two + 1);
  EXPECT_EQ(ProbePinnedTo(two, ""), "workers 2 cpus 2\n");
  EXPECT_EQ(ProbePinnedTo(one, ""), "workers 1 cpus 1\n");
  EXPECT_EQ(ProbePinnedTo(two, "3"), "workers 3 cpus 2\n") << "the variable overrides";
  EXPECT_EQ(ProbePinnedTo(two, "many"), "workers 2 cpus 2\n") << "an invalid count is ignored";
}
#endif

}  // namespace
}  // namespace viewer
