#pragma once
// Work that runs on a thread of its own while the interface thread stays free: the window polls
// Finished() and Percent() from its event loop and calls Cancel() for its Cancel button. The work
// reads CancelFlag() often (the HTTP client every 100 ms), so a cancel ends it promptly. Nothing of
// the work's results may be read before Finished() is true or Wait() has returned.

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace editor {

class BackgroundTask {
 public:
  // Starts work on a new thread.
  explicit BackgroundTask(std::function<void(BackgroundTask&)> work);
  // Cancels the work and waits for it.
  ~BackgroundTask();
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;

  // Asks the work to stop; it returns soon after.
  void Cancel() { cancel_.store(true); }
  bool Cancelled() const { return cancel_.load(); }
  const std::atomic<bool>& CancelFlag() const { return cancel_; }

  // The work's progress, 0 to 100 (values outside are clamped).
  void SetPercent(int percent);
  int Percent() const { return percent_.load(std::memory_order_relaxed); }

  // True once the work has returned; its results are then visible to the thread that asked.
  bool Finished() const { return finished_.load(std::memory_order_acquire); }
  // Blocks until the work has returned.
  void Wait();
  // What an exception that escaped the work said; empty when none did.
  const std::string& Error() const { return error_; }

 private:
  std::atomic<bool> cancel_{false};
  std::atomic<bool> finished_{false};
  std::atomic<int> percent_{0};
  std::string error_;
  std::thread thread_;  // last: it starts once everything above is set up
};

}  // namespace editor
