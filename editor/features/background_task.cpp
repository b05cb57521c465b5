/*
 * Runs the given work on its own thread, keeps the text of an exception that escapes it, and then
 * marks the task finished.
 */
#include "editor/features/background_task.h"

#include <exception>

namespace editor {

BackgroundTask::BackgroundTask(std::function<void(BackgroundTask&)> work)
    : thread_([this, work = std::move(work)] {
        try {
          work(*this);
        } catch (const std::exception& e) {
          error_ = e.what();
        } catch (...) {
          error_ = "unknown failure";
        }
        // Must follow the writes to error_: this release store pairs with the acquire in
        // Finished().
        finished_.store(true, std::memory_order_release);
      }) {}

BackgroundTask::~BackgroundTask() {
  // Must precede Wait, or the join could last for the whole work.
  Cancel();
  Wait();
}

void BackgroundTask::SetPercent(int percent) {
  percent_.store(percent < 0 ? 0 : percent > 100 ? 100 : percent, std::memory_order_relaxed);
}

void BackgroundTask::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace editor
