#include "viewer/render/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace viewer {
namespace {

// Phase after phase, every share runs exactly once and the phase is over when Run returns.
TEST(WorkerPool, EveryShareRunsOncePerPhase) {
  std::unique_ptr<WorkerPool> pool;
  for (const int32_t workers : {1, 2, 5, 8}) {
    std::vector<int> runs(static_cast<std::size_t>(workers), 0);
    for (int phase = 1; phase <= 2000; ++phase) {
      RunWorkers(pool, workers, [&](int32_t w) { ++runs[static_cast<std::size_t>(w)]; });
      for (int32_t w = 0; w < workers; ++w) ASSERT_EQ(runs[static_cast<std::size_t>(w)], phase) << workers << " workers";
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
