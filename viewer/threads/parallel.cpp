#include "viewer/threads/parallel.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
#if defined(_WIN32)
#include <windows.h>
#endif

namespace viewer {
namespace {

// The phases of a frame follow each other within microseconds, and a thread that finished its share
// early waits for the others; a sleeping thread can take a millisecond or more to wake again (more
// on a virtual machine), which would stretch every phase. So a waiting thread looks for the next
// phase for a while (longer than the gaps within a frame, far shorter than the pause between two
// frames while dragging) before it sleeps.
constexpr auto kSpinTime = std::chrono::microseconds(1500);
constexpr uint32_t kYieldAfter = 1024;

inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#endif
}

// Sleeping on an atomic value and waking its sleepers. On Windows the system's own address wait
// (WaitOnAddress) does it: the MinGW C++ library's std::atomic::wait is a fallback without it, on a
// shared table of condition variables, and with it the phases of a frame stalled for seconds.
template <typename T>
void SleepWhile(const std::atomic<T>& value, T seen) {
#if defined(_WIN32)
  static_assert(sizeof(std::atomic<T>) == sizeof(T) && std::atomic<T>::is_always_lock_free);
  ::WaitOnAddress(const_cast<std::atomic<T>*>(&value), &seen, sizeof(T), INFINITE);
#else
  value.wait(seen, std::memory_order_acquire);
#endif
}

template <typename T>
void WakeAll(std::atomic<T>& value) {
#if defined(_WIN32)
  ::WakeByAddressAll(&value);
#else
  value.notify_all();
#endif
}

template <typename T>
void WakeOne(std::atomic<T>& value) {
#if defined(_WIN32)
  ::WakeByAddressSingle(&value);
#else
  value.notify_one();
#endif
}

// Waits while value holds seen: spinning for kSpinTime, then asleep.
template <typename T>
T AwaitChange(const std::atomic<T>& value, T seen) {
  T now = value.load(std::memory_order_acquire);
  if (now != seen) return now;
  const auto until = std::chrono::steady_clock::now() + kSpinTime;
  for (uint32_t round = 1; now == seen; ++round) {
    // After the first rounds the thread lets others run between its looks, so on a busy machine it
    // does not hold a core the thread it waits for could use.
    if (round < kYieldAfter) {
      Pause();
    } else {
      std::this_thread::yield();
    }
    now = value.load(std::memory_order_acquire);
    if (round % 64 == 0 && std::chrono::steady_clock::now() >= until) break;
  }
  while (now == seen) {
    SleepWhile(value, seen);
    now = value.load(std::memory_order_acquire);
  }
  return now;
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
  WakeAll(generation_);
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
    seen = AwaitChange(generation_, seen);
    if (stopping_.load(std::memory_order_relaxed)) return;
    RunShare(index);
    if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) WakeOne(pending_);
  }
}

void WorkerPool::RunErased(const void* work, Invoke invoke) {
  work_ = work;
  invoke_ = invoke;
  std::fill(failures_.begin(), failures_.end(), nullptr);
  const auto started = static_cast<int32_t>(threads_.size());
  pending_.store(started, std::memory_order_relaxed);
  generation_.fetch_add(1, std::memory_order_release);
  WakeAll(generation_);
  RunShare(0);
  for (int32_t share = started + 1; share < workers_; ++share) RunShare(share);
  for (int32_t left = pending_.load(std::memory_order_acquire); left != 0;) left = AwaitChange(pending_, left);
  for (const std::exception_ptr& failure : failures_) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace viewer
