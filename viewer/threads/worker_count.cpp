#include "viewer/threads/worker_count.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#elif defined(_WIN32)
#include <windows.h>

#include <bit>
#endif

namespace viewer {
namespace {

namespace fs = std::filesystem;

// The first line of a small kernel file (cgroup and proc files are a line or a few); empty when it
// cannot be read.
std::string FirstLine(const fs::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

std::vector<std::string> Lines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; lines.size() < 4096 && std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

// A positive whole number written in decimal digits alone.
std::optional<int64_t> PositiveNumber(const std::string& text) {
  if (text.empty() || text.size() > 18 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const int64_t value = std::stoll(text);
  return value > 0 ? std::optional<int64_t>(value) : std::nullopt;
}

// A mount point as mountinfo writes it: blanks, tabs, new lines and backslashes as octal escapes.
std::string Unescaped(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && std::isdigit(static_cast<unsigned char>(field[i + 1]))) {
      out += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

struct CgroupMount {
  std::string Root;  // the hierarchy's folder that is mounted
  std::string MountPoint;
  bool Version2 = false;
};

// The cgroup mounts that can hold a CPU quota: cgroup2, and cgroup (v1) with the cpu controller.
std::vector<CgroupMount> CpuMounts(const fs::path& root) {
  std::vector<CgroupMount> mounts;
  for (const std::string& line : Lines(root / "proc/self/mountinfo")) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string field; in >> field;) fields.push_back(field);
    const auto dash = std::find(fields.begin(), fields.end(), "-");
    if (fields.size() < 5 || dash == fields.end() || fields.end() - dash < 4) continue;
    const std::string& type = dash[1];
    const std::vector<std::string> options = Split(dash[3], ',');
    CgroupMount mount{Unescaped(fields[3]), Unescaped(fields[4]), type == "cgroup2"};
    if (mount.Version2 || (type == "cgroup" && std::find(options.begin(), options.end(), "cpu") != options.end())) {
      mounts.push_back(mount);
    }
  }
  return mounts;
}

// The quota one cgroup folder sets, in CPUs.
std::optional<double> FolderQuota(const fs::path& folder, bool version2) {
  if (version2) {
    const std::vector<std::string> parts = Split(FirstLine(folder / "cpu.max"), ' ');
    if (parts.size() != 2) return std::nullopt;
    const auto quota = PositiveNumber(parts[0]), period = PositiveNumber(parts[1]);  // "max" has no quota
    if (!quota || !period) return std::nullopt;
    return static_cast<double>(*quota) / static_cast<double>(*period);
  }
  const auto quota = PositiveNumber(FirstLine(folder / "cpu.cfs_quota_us"));  // -1: none
  const auto period = PositiveNumber(FirstLine(folder / "cpu.cfs_period_us"));
  if (!quota || !period) return std::nullopt;
  return static_cast<double>(*quota) / static_cast<double>(*period);
}

// The tightest quota from the folder of cgroupPath in mount up to the mount's own folder.
std::optional<double> MountQuota(const fs::path& root, const CgroupMount& mount, const std::string& cgroupPath) {
  // The process's cgroup relative to the mounted folder; a cgroup outside it (a container that sees
  // only its own part of the hierarchy) is read at the mount's own folder.
  fs::path relative;
  const fs::path inside = fs::path(cgroupPath).lexically_relative(mount.Root);
  if (!inside.empty() && *inside.begin() != "..") relative = inside == "." ? fs::path() : inside;
  const fs::path top = root / fs::path(mount.MountPoint).relative_path();
  std::optional<double> tightest;
  fs::path folder = relative.empty() ? top : top / relative;
  for (int depth = 0; depth < 256; ++depth) {  // relative holds no "..": the parents lead to top
    const std::optional<double> quota = FolderQuota(folder, mount.Version2);
    if (quota && (!tightest || *quota < *tightest)) tightest = quota;
    if (folder == top || folder == folder.parent_path()) break;
    folder = folder.parent_path();
  }
  return tightest;
}

int32_t CountFromEnvironment() {
  const char* text = std::getenv(kWorkersVariable);
  if (text == nullptr) return 0;
  const std::optional<int64_t> count = PositiveNumber(text);
  return count && *count <= kMaxWorkers ? static_cast<int32_t>(*count) : 0;
}

}  // namespace

int32_t AffinityCpus() {
#if defined(__linux__)
  // The set is sized for the machine's CPUs; a kernel that knows more asks for a bigger one.
  for (std::size_t cpus = 1024; cpus <= (std::size_t{1} << 20); cpus *= 4) {
    const std::size_t bytes = CPU_ALLOC_SIZE(cpus);
    cpu_set_t* set = CPU_ALLOC(cpus);
    if (set == nullptr) break;
    CPU_ZERO_S(bytes, set);
    const int got = sched_getaffinity(0, bytes, set);
    const int count = got == 0 ? CPU_COUNT_S(bytes, set) : 0;
    CPU_FREE(set);
    if (got == 0) return std::max(count, 1);
    if (errno != EINVAL) break;
  }
#elif defined(_WIN32)
  // The process's affinity mask covers the processors of one group of at most 64. A process that
  // may use every processor of its group on a machine with several groups may run on all of them
  // (Windows 11 spreads its threads over the groups).
  DWORD_PTR process = 0, system = 0;
  if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) && process != 0) {
    const int count = std::popcount(static_cast<unsigned long long>(process));
    if (process == system && ::GetActiveProcessorGroupCount() > 1)
      return static_cast<int32_t>(std::max<DWORD>(1, ::GetActiveProcessorCount(ALL_PROCESSOR_GROUPS)));
    return std::max(count, 1);
  }
#endif
  return static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
}

std::optional<double> CgroupCpuQuota(const fs::path& root) {
  const std::vector<CgroupMount> mounts = CpuMounts(root);
  std::optional<double> tightest;
  for (const std::string& line : Lines(root / "proc/self/cgroup")) {
    // hierarchy:controllers:path; "0::path" is the cgroup2 hierarchy.
    const std::size_t first = line.find(':'), second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::string id = line.substr(0, first);
    const std::vector<std::string> controllers = Split(line.substr(first + 1, second - first - 1), ',');
    const std::string path = line.substr(second + 1);
    const bool version2 = id == "0" && controllers.empty();
    const bool cpu = std::find(controllers.begin(), controllers.end(), "cpu") != controllers.end();
    if (!version2 && !cpu) continue;
    for (const CgroupMount& mount : mounts) {
      if (mount.Version2 != version2) continue;
      const std::optional<double> quota = MountQuota(root, mount, path);
      if (quota && (!tightest || *quota < *tightest)) tightest = quota;
    }
  }
  return tightest;
}

int32_t UsableCpus() {
  static const int32_t cpus = [] {
    int32_t count = AffinityCpus();
    const std::optional<double> quota = CgroupCpuQuota("/");
    if (quota) count = std::min<int32_t>(count, static_cast<int32_t>(std::max(1.0, std::ceil(*quota - 1e-9))));
    return std::max(count, 1);
  }();
  return cpus;
}

int32_t WorkerLimit() {
  static const int32_t limit = [] {
    const int32_t asked = CountFromEnvironment();
    return asked > 0 ? asked : UsableCpus();
  }();
  return limit;
}

int32_t WorkersFor(uint64_t items, uint64_t leastPerWorker, int32_t requested) {
  if (requested > 0) {
    return static_cast<int32_t>(
        std::clamp<uint64_t>(items, 1, static_cast<uint64_t>(std::min(requested, kMaxWorkers))));
  }
  const uint64_t byItems = leastPerWorker == 0 ? items : items / leastPerWorker;
  return static_cast<int32_t>(std::clamp<uint64_t>(byItems, 1, static_cast<uint64_t>(WorkerLimit())));
}

}  // namespace viewer
