#pragma once

#include <chrono>
#include <deque>
#include <mutex>

#include "engine/core/Executor.h"

namespace engine {

// Tests: tasks wait in a queue until RunPending runs them on the calling thread. The default
// sleep only adds up the requested time (SleptTotal), so nothing waits for real.
// A task that throws propagates out of RunPending; the tasks after it stay queued.
class ManualExecutor final : public Executor {
 public:
  ManualExecutor();
  explicit ManualExecutor(SleepFunction sleep);

  void Post(Task task) override;
  // Runs the tasks queued at the time of the call, in order; tasks they post wait for the
  // next call. Returns how many ran.
  int RunPending();
  // Runs until the queue is empty, at most `limit` tasks (a task that always re-posts itself
  // would otherwise never end). Returns how many ran.
  int RunAll(int limit = 10000);
  int PendingCount() const;
  std::chrono::milliseconds SleptTotal() const { return slept_; }

 private:
  bool RunOne();

  mutable std::mutex mutex_;
  std::deque<Task> queue_;
  std::chrono::milliseconds slept_{0};
};

}  // namespace engine
