#include "viewer/render/parallel.h"

#include <algorithm>
#include <system_error>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace viewer {
namespace {

// The phases of a frame follow each other within microseconds, so a thread that has just finished
// one looks for the next for a moment before it sleeps.
constexpr int SpinRounds = 2000;

inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#endif
}

}  // namespace

WorkerPool::WorkerPool(int32_t workers)
    : workers_(std::max<int32_t>(workers, 1)), failures_(static_cast<std::size_t>(workers_)) {
  threads_.reserve(static_cast<std::size_t>(workers_) - 1);
  for (int32_t share = 1; share < workers_; ++share) {
    try {
      threads_.emplace_back([this, share] { Serve(share); });
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the calling thread runs the remaining shares
    }
  }
}

WorkerPool::~WorkerPool() {
  stopping_.store(true, std::memory_order_relaxed);
  generation_.fetch_add(1, std::memory_order_release);
  generation_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::RunShare(int32_t index) {
  try {
    invoke_(work_, index);
  } catch (...) {
    failures_[static_cast<std::size_t>(index)] = std::current_exception();
  }
}

void WorkerPool::Serve(int32_t index) {
  uint32_t seen = 0;  // no phase has started when the thread does
  while (true) {
    uint32_t now = generation_.load(std::memory_order_acquire);
    for (int round = 0; now == seen && round < SpinRounds; ++round) {
      Pause();
      now = generation_.load(std::memory_order_acquire);
    }
    while (now == seen) {
      generation_.wait(seen, std::memory_order_acquire);
      now = generation_.load(std::memory_order_acquire);
    }
    seen = now;
    if (stopping_.load(std::memory_order_relaxed)) return;
    RunShare(index);
    if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) pending_.notify_one();
  }
}

void WorkerPool::RunErased(const void* work, Invoke invoke) {
  work_ = work;
  invoke_ = invoke;
  std::fill(failures_.begin(), failures_.end(), nullptr);
  const auto started = static_cast<int32_t>(threads_.size());
  pending_.store(started, std::memory_order_relaxed);
  generation_.fetch_add(1, std::memory_order_release);
  generation_.notify_all();
  RunShare(0);
  for (int32_t share = started + 1; share < workers_; ++share) RunShare(share);
  int32_t left = pending_.load(std::memory_order_acquire);
  for (int round = 0; left != 0 && round < SpinRounds; ++round) {
    Pause();
    left = pending_.load(std::memory_order_acquire);
  }
  while (left != 0) {
    pending_.wait(left, std::memory_order_acquire);
    left = pending_.load(std::memory_order_acquire);
  }
  for (const std::exception_ptr& failure : failures_) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace viewer
