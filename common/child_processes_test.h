#pragma once
// The processes whose parent is this test process, read from /proc, with their state letter ('Z' for
// a defunct child that nobody reaped).

#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace common::testing {

struct ChildProcess {
  pid_t Pid = 0;
  char State = '?';
};

// The state letter and parent of pid from /proc/<pid>/stat; false when there is no such process.
inline bool ProcessStatus(pid_t pid, char& state, pid_t& parent) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return false;
  // "pid (name) S ppid ...": the name may hold blanks and brackets, so read after the last ')'.
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream rest(line.substr(close + 1));
  long ppid = 0;
  rest >> state >> ppid;
  parent = static_cast<pid_t>(ppid);
  return static_cast<bool>(rest);
}

inline std::vector<ChildProcess> ChildrenOfThisProcess() {
  std::vector<ChildProcess> children;
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    ChildProcess child;
    child.Pid = static_cast<pid_t>(std::stol(name));
    pid_t parent = 0;
    if (ProcessStatus(child.Pid, child.State, parent) && parent == ::getpid()) children.push_back(child);
  }
  return children;
}

// Whether pid has ended (gone, or defunct and waiting to be reaped).
inline bool ProcessEnded(pid_t pid) {
  char state = '?';
  pid_t parent = 0;
  return !ProcessStatus(pid, state, parent) || state == 'Z' || state == 'X';
}

}  // namespace common::testing
