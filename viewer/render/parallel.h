#pragma once
// Splitting a frame's work over a few threads. Every worker gets a fixed share decided before it
// starts, so the result never depends on timing: a frame drawn by eight workers is pixel for pixel
// the frame one worker draws.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

namespace viewer {

// The share [first, last) of worker w of count over n items.
inline std::size_t ShareBegin(std::size_t n, int32_t w, int32_t count) {
  return n * static_cast<std::size_t>(w) / static_cast<std::size_t>(count);
}

// Runs work(w) for w = 0 .. count - 1, worker 0 on the calling thread, and returns when all are
// done. When a thread cannot be started its share runs on the calling thread; an exception from any
// worker is passed on after all have finished.
template <typename Work>
void RunWorkers(int32_t count, const Work& work) {
  if (count <= 1) {
    work(0);
    return;
  }
  std::vector<std::exception_ptr> failures(static_cast<std::size_t>(count));
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(count) - 1);
  auto guarded = [&work, &failures](int32_t w) {
    try {
      work(w);
    } catch (...) {
      failures[static_cast<std::size_t>(w)] = std::current_exception();
    }
  };
  for (int32_t w = 1; w < count; ++w) {
    try {
      threads.emplace_back(guarded, w);
    } catch (const std::system_error&) {
      guarded(w);
    }
  }
  guarded(0);
  for (std::thread& t : threads) t.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

// How many workers a frame of so many elements uses: one for small meshes (threads would cost more
// than they save), otherwise up to eight as the machine allows. A positive request overrides.
inline int32_t FrameWorkers(std::size_t elements, int32_t requested) {
  if (requested > 0) return requested;
  if (elements < (std::size_t{1} << 16)) return 1;
  const unsigned hardware = std::thread::hardware_concurrency();
  return static_cast<int32_t>(hardware == 0 ? 1 : (hardware < 8 ? hardware : 8));
}

}  // namespace viewer
