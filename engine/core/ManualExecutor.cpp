/*
 * Holds posted tasks in a mutex-guarded queue and runs them first in, first out on the thread that
 * calls RunPending or RunAll, both of which loop over RunOne.
 */
#include "engine/core/ManualExecutor.h"

#include <utility>

namespace engine {

ManualExecutor::ManualExecutor() : Executor({}) {
  SetSleep([this](std::chrono::milliseconds duration) { slept_ += duration; });
}

ManualExecutor::ManualExecutor(SleepFunction sleep) : Executor(std::move(sleep)) {}

void ManualExecutor::Post(Task task) {
  if (!task) return;
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(task));
}

bool ManualExecutor::RunOne() {
  Task task;
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return false;
    task = std::move(queue_.front());
    queue_.pop_front();
  }
  // Runs with the lock released: the mutex is not recursive, so a task that calls Post would
  // otherwise deadlock.
  task();
  return true;
}

int ManualExecutor::RunPending() {
  const int count = PendingCount();
  int ran = 0;
  while (ran < count && RunOne()) ++ran;
  return ran;
}

int ManualExecutor::RunAll(int limit) {
  int ran = 0;
  while (ran < limit && RunOne()) ++ran;
  return ran;
}

int ManualExecutor::PendingCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(queue_.size());
}

}  // namespace engine
