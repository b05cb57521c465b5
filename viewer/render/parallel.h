#pragma once
// Splitting a frame's work over a few threads. Every worker gets a fixed share decided before it
// starts, so the result never depends on timing: a frame drawn by eight workers is pixel for pixel
// the frame one worker draws.
//
// A frame runs several short phases one after the other, each split over the same workers; starting
// threads for every phase would cost a good part of a small frame. So the threads are started once,
// kept by the view's work buffers, and woken for each phase.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <thread>
#include <vector>

namespace viewer {

// The share [first, last) of worker w of count over n items.
inline std::size_t ShareBegin(std::size_t n, int32_t w, int32_t count) {
  return n * static_cast<std::size_t>(w) / static_cast<std::size_t>(count);
}

// Threads kept waiting for phases of work. Run(work) calls work(w) for w = 0 .. Workers() - 1,
// worker 0 on the calling thread, and returns when all are done; an exception from any worker is
// passed on after all have finished. When fewer threads could be started than asked for, the shares
// without a thread run on the calling thread. Used by one thread at a time.
class WorkerPool {
 public:
  explicit WorkerPool(int32_t workers);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int32_t Workers() const { return workers_; }

  template <typename Work>
  void Run(const Work& work) {
    RunErased(&work, [](const void* w, int32_t index) { (*static_cast<const Work*>(w))(index); });
  }

 private:
  using Invoke = void (*)(const void*, int32_t);
  void RunErased(const void* work, Invoke invoke);
  void Serve(int32_t index);
  void RunShare(int32_t index);

  int32_t workers_;
  std::vector<std::thread> threads_;  // thread k serves share k + 1
  std::vector<std::exception_ptr> failures_;
  const void* work_ = nullptr;
  Invoke invoke_ = nullptr;
  std::atomic<uint32_t> generation_{0};  // bumped to start a phase
  std::atomic<int32_t> pending_{0};      // threads still working on the current phase
  std::atomic<bool> stopping_{false};
};

// Runs work(w) for w = 0 .. count - 1 on the pool, starting (or restarting) it for that many
// workers; one worker runs on the calling thread alone, without a pool.
template <typename Work>
void RunWorkers(std::unique_ptr<WorkerPool>& pool, int32_t count, const Work& work) {
  if (count <= 1) {
    work(0);
    return;
  }
  if (!pool || pool->Workers() != count) {
    pool.reset();
    pool = std::make_unique<WorkerPool>(count);
  }
  pool->Run(work);
}

// How many workers a frame of so many elements uses: one for small meshes (threads would cost more
// than they save), otherwise as many as the machine has, up to sixteen. A big frame waits on memory
// more than it computes, so every thread keeps more reads in flight. A positive request overrides.
inline int32_t FrameWorkers(std::size_t elements, int32_t requested) {
  if (requested > 0) return requested;
  if (elements < (std::size_t{1} << 16)) return 1;
  const unsigned hardware = std::thread::hardware_concurrency();
  return static_cast<int32_t>(hardware == 0 ? 1 : (hardware < 16 ? hardware : 16));
}

}  // namespace viewer
