/*
 * Runs posted tasks on a fixed set of threads that share one queue, one mutex and one condition
 * variable. Post appends under the lock and wakes one worker; WorkerLoop takes from the front and
 * runs the task with the lock released, so a task can itself post more. The destructor raises
 * stopping_, and workers leave only once the queue is empty.
 */
#include "engine/core/ThreadPoolExecutor.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

Executor::SleepFunction RealSleep() {
  return [](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); };
}

}  // namespace

ThreadPoolExecutor::ThreadPoolExecutor(int threadCount, SleepFunction sleep)
    : Executor(sleep ? std::move(sleep) : RealSleep()) {
  const int count = threadCount < 1 ? 1 : threadCount;
  workers_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

ThreadPoolExecutor::~ThreadPoolExecutor() {
  {
    // Set under the lock, so a worker between testing the predicate and falling asleep cannot miss
    // the wake-up.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void ThreadPoolExecutor::Post(Task task) {
  if (!task) return;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void ThreadPoolExecutor::WorkerLoop() {
  for (;;) {
    Task task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping and drained
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    try {
      task();
    } catch (const std::exception& e) {
      Log::Exception(fmt::format("Executor task failed: {0}", e.what()));
    } catch (...) {
      Log::Exception("Executor task failed with an unknown exception.");
    }
  }
}

}  // namespace engine
