#include "viewer/threads/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace viewer {
namespace {

TEST(RunSplit, EveryShareRunsOnceAndAFailureIsPassedOnAfterAllEnded) {
  for (const int32_t shares : {1, 2, 7}) {
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(shares));
    RunSplit(shares, [&](int32_t w) { ++runs[static_cast<std::size_t>(w)]; });
    for (const auto& r : runs) EXPECT_EQ(r.load(), 1) << shares << " shares";
  }
  std::atomic<int> finished{0};
  EXPECT_THROW(RunSplit(4,
                        [&](int32_t w) {
                          if (w == 1) throw std::bad_alloc();
                          ++finished;
                        }),
               std::bad_alloc);
  EXPECT_EQ(finished.load(), 3);
}

TEST(RunSplit, ShareStartsCutTheItemsIntoEqualContiguousShares) {
  for (const std::size_t n : {std::size_t{0}, std::size_t{5}, std::size_t{1000003}, std::size_t{1} << 40}) {
    for (const int32_t count : {1, 3, 16}) {
      EXPECT_EQ(ShareBegin(n, 0, count), 0u);
      EXPECT_EQ(ShareBegin(n, count, count), n);
      for (int32_t w = 0; w < count; ++w) {
        const std::size_t size = ShareBegin(n, w + 1, count) - ShareBegin(n, w, count);
        EXPECT_TRUE(size == n / static_cast<std::size_t>(count) || size == n / static_cast<std::size_t>(count) + 1)
            << n << " / " << count;
      }
    }
  }
}

// While another share still works, the calling thread ticks the progress, on the calling thread only:
// share 1 ends only once it has seen a tick, which the calling thread can give only after its own
// share, while it waits.
TEST(RunSplit, TheProgressTicksOnTheCallingThreadWhileOthersWork) {
  const std::thread::id caller = std::this_thread::get_id();
  std::mutex lock;
  std::condition_variable ticked;
  int ticks = 0;
  bool elsewhere = false;
  ProgressTick progress(std::chrono::milliseconds(1), [&] {
    std::lock_guard hold(lock);
    elsewhere = elsewhere || std::this_thread::get_id() != caller;
    ++ticks;
    ticked.notify_all();
  });
  bool sawTick = false;
  RunSplit(
      3,
      [&](int32_t w) {
        progress.Poll();  // does nothing on the other threads
        if (w != 1) return;
        std::unique_lock hold(lock);
        sawTick = ticked.wait_for(hold, std::chrono::seconds(20), [&] { return ticks > 0; });
      },
      &progress);
  EXPECT_TRUE(sawTick);
  EXPECT_FALSE(elsewhere);
}

// Phase after phase, every share runs exactly once and the phase is over when Run returns.
TEST(WorkerPool, EveryShareRunsOncePerPhase) {
  std::unique_ptr<WorkerPool> pool;
  for (const int32_t workers : {1, 2, 5, 8}) {
    std::vector<int> runs(static_cast<std::size_t>(workers), 0);
    for (int phase = 1; phase <= 2000; ++phase) {
      RunWorkers(pool, workers, [&](int32_t w) { ++runs[static_cast<std::size_t>(w)]; });
      for (int32_t w = 0; w < workers; ++w)
        ASSERT_EQ(runs[static_cast<std::size_t>(w)], phase) << workers << " workers";
    }
  }
}

// A failing share is reported once all have finished, and the pool goes on working.
TEST(WorkerPool, AFailureIsPassedOnAndThePoolStaysUsable) {
  std::unique_ptr<WorkerPool> pool;
  std::atomic<int> finished{0};
  EXPECT_THROW(RunWorkers(pool, 4,
                          [&](int32_t w) {
                            if (w == 2) throw std::runtime_error("share 2");
                            ++finished;
                          }),
               std::runtime_error);
  EXPECT_EQ(finished.load(), 3);
  finished = 0;
  RunWorkers(pool, 4, [&](int32_t) { ++finished; });
  EXPECT_EQ(finished.load(), 4);
}

}  // namespace
}  // namespace viewer
