#pragma once
// Work split over a few threads, in the two ways the viewer needs:
// - RunSplit, for a load or a scene build: the work is cut into shares that run at once, share 0 on
//   the calling thread and each other share on a thread started for it, and the call returns when
//   all have ended. The calling thread can tick a progress callback meanwhile.
// - WorkerPool, for the frame: a frame runs several short phases one after the other, each split over
//   the same workers; starting threads for every phase would cost a good part of a small frame, so
//   the threads are started once and woken for each phase.
// Every share is fixed before the work starts, so no result depends on timing. How many shares to
// make is worker_count.h's answer.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace viewer {

// The first item of share w when n items are cut into count shares as equal as can be (share w is
// ShareBegin(n, w, count) up to ShareBegin(n, w + 1, count)).
inline std::size_t ShareBegin(std::size_t n, int32_t w, int32_t count) {
  const auto c = static_cast<std::size_t>(count), k = static_cast<std::size_t>(w);
  return n / c * k + n % c * k / c;
}

// A progress callback for RunSplit, run only on the thread that made it and at most once every
// interval (interval 0: at every poll), so a status bar can be written from there while other
// threads work.
class ProgressTick {
 public:
  ProgressTick(std::chrono::milliseconds interval, std::function<void()> tick)
      : interval_(std::max(interval, std::chrono::milliseconds(0))),
        tick_(std::move(tick)),
        owner_(std::this_thread::get_id()),
        last_(Clock::now()) {}

  // Runs the callback when called on the owning thread and interval has passed since it last ran;
  // anywhere else it does nothing. Work on the calling thread calls it now and then, so the progress
  // keeps moving while that thread does its own share.
  void Poll() {
    if (std::this_thread::get_id() != owner_) return;
    if (Clock::now() - last_ < interval_) return;
    tick_();
    last_ = Clock::now();
  }

  std::chrono::milliseconds Interval() const { return interval_; }

 private:
  using Clock = std::chrono::steady_clock;
  std::chrono::milliseconds interval_;
  std::function<void()> tick_;
  std::thread::id owner_;
  Clock::time_point last_;
};

// Runs work(w) for w = 0 .. shares - 1 at the same time and returns when all have ended; with
// progress, the calling thread polls it while it waits for the other threads. A share whose thread
// cannot be started runs on the calling thread after share 0. An exception from any share (bad_alloc)
// is passed on once all have ended.
template <typename Work>
void RunSplit(int32_t shares, const Work& work, ProgressTick* progress = nullptr) {
  if (shares <= 1) {
    work(0);
    return;
  }
  const auto count = static_cast<std::size_t>(shares);
  std::vector<std::exception_ptr> errors(count);
  std::mutex lock;
  std::condition_variable ended;
  std::size_t running = 0;
  auto guarded = [&](int32_t w) {
    try {
      work(w);
    } catch (...) {
      errors[static_cast<std::size_t>(w)] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(count - 1);
  int32_t started = 1;
  for (; started < shares; ++started) {
    try {
      {
        std::lock_guard hold(lock);
        ++running;
      }
      threads.emplace_back([&, started] {
        guarded(started);
        std::lock_guard hold(lock);
        --running;
        ended.notify_all();
      });
    } catch (const std::system_error&) {
      std::lock_guard hold(lock);
      --running;
      break;  // no more threads to be had: the shares not started run here
    }
  }
  guarded(0);
  for (int32_t w = started; w < shares; ++w) guarded(w);
  if (progress != nullptr) {
    std::unique_lock hold(lock);
    const auto wait = std::max(progress->Interval(), std::chrono::milliseconds(1));
    while (!ended.wait_for(hold, wait, [&] { return running == 0; })) {
      hold.unlock();
      progress->Poll();
      hold.lock();
    }
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& error : errors) {
    if (error) std::rethrow_exception(error);
  }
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

}  // namespace viewer
