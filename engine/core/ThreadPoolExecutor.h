#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Executor.h"

namespace engine {

// A fixed set of worker threads taking tasks in posting order. A task that throws is logged at
// exception level and the worker goes on. Destruction runs the tasks already posted, then joins.
class ThreadPoolExecutor final : public Executor {
 public:
  // threadCount below 1 is raised to 1. Without a sleep function, Sleep really sleeps.
  explicit ThreadPoolExecutor(int threadCount, SleepFunction sleep = {});
  ~ThreadPoolExecutor() override;
  ThreadPoolExecutor(const ThreadPoolExecutor&) = delete;
  ThreadPoolExecutor& operator=(const ThreadPoolExecutor&) = delete;

  void Post(Task task) override;

 private:
  void WorkerLoop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> queue_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace engine
