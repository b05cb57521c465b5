#pragma once
// How many threads the viewer's parallel work may use: the loaders, BuildScene and the frame all ask
// here. The count is the number of CPUs this process may run on (its CPU affinity, and its cgroup's
// CPU quota where one is set), not the number the machine has: pinned to two CPUs or limited to two
// CPUs' worth of time, more threads only take turns and wait for each other at every phase's end.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace viewer {

// The environment variable that sets the number of workers in place of the CPU count (a whole number
// from 1 to kMaxWorkers; anything else is ignored), so benchmarks can compare counts.
inline constexpr const char* kWorkersVariable = "CUBESTEAD_WORKERS";
inline constexpr int32_t kMaxWorkers = 256;

// The CPUs this process may run on: those of its affinity mask (sched_getaffinity), fewer when its
// cgroup's CPU quota (cgroup v2 cpu.max, v1 cpu.cfs_quota_us over cpu.cfs_period_us, the tightest
// along the cgroup's path) gives less time than that, rounded up; at least 1. Looked up at the first
// call and kept for the life of the process.
int32_t UsableCpus();

// The most workers any parallel phase starts: CUBESTEAD_WORKERS when it holds a valid count, otherwise
// UsableCpus(). Also looked up once.
int32_t WorkerLimit();

// The workers for work of items items, each worker taking at least leastPerWorker of them:
// WorkerLimit(), but no more than items / leastPerWorker, and at least 1. A requested count above 0
// (tests, benchmarks) is used instead, but no more than one worker per item nor kMaxWorkers.
int32_t WorkersFor(uint64_t items, uint64_t leastPerWorker, int32_t requested = 0);

// The parts of UsableCpus, looked up afresh each call. The CPUs in this thread's affinity mask (at
// least 1).
int32_t AffinityCpus();
// The CPU quota, in CPUs, of the cgroup this process is in, as seen under root ("/" on a running
// system; tests pass a folder laid out like one): from /proc/self/mountinfo, /proc/self/cgroup and
// the cgroup files of every folder from the process's cgroup up to its hierarchy's root. Nothing
// when no quota is set or nothing can be read.
std::optional<double> CgroupCpuQuota(const std::filesystem::path& root);

}  // namespace viewer
