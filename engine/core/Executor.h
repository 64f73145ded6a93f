#pragma once

#include <chrono>
#include <functional>
#include <utility>

namespace engine {

// Runs tasks away from the caller: ThreadPoolExecutor on worker threads, ManualExecutor when a
// test says so. Tasks must not touch engine objects; they hand results to the main thread.
// `Sleep` is how a task waits (a polling loop, a retry delay): the sleep function is injected so
// tests never wait on the wall clock.
class Executor {
 public:
  using Task = std::function<void()>;
  using SleepFunction = std::function<void(std::chrono::milliseconds)>;

  virtual ~Executor() = default;

  // Callable from any thread. An empty task is ignored.
  virtual void Post(Task task) = 0;

  void Sleep(std::chrono::milliseconds duration) const {
    if (sleep_) sleep_(duration);
  }
  void SetSleep(SleepFunction sleep) { sleep_ = std::move(sleep); }

 protected:
  explicit Executor(SleepFunction sleep) : sleep_(std::move(sleep)) {}

 private:
  SleepFunction sleep_;
};

// The engine's main thread: the thread that started the program until MarkMainThread says
// otherwise (Engine::Init marks the thread it runs on).
void MarkMainThread();
bool IsMainThread();

}  // namespace engine
