#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// One background thread working through a queue of actions in order. Dispose (or the
// destructor) asks it to finish the queued work and waits for it. An action that throws is
// logged on the main thread and the loop goes on.
class WorkerThread {
 public:
  // Kept for callers that set it; the platform gives normal threads no priority of their own.
  enum class Priority { Lowest = 0, BelowNormal = 1, Normal = 2, AboveNormal = 3, Highest = 4 };

  explicit WorkerThread(Priority threadPriority = Priority::Normal);
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Any thread. Ignored for an empty action or once shutdown was requested.
  void EnqueueWork(std::function<void()> action);

  Priority ThreadPriority() const noexcept { return priority_.load(); }
  void SetThreadPriority(Priority priority) noexcept { priority_.store(priority); }

  // Requests shutdown and joins the thread; later calls do nothing.
  void Dispose();
  // Work already queued still runs before the thread ends.
  void RequestShutdown();
  // The signal lives as long as this object, so there is nothing left to release early.
  void CleanupResources();

 private:
  // A manual-reset signal: stays set until cleared.
  class Signal {
   public:
    void Set();
    void Reset();
    void Wait();

   private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool set_ = false;
  };

  bool TryTake(std::function<void()>& action);
  void WorkLoop();

  std::mutex queueMutex_;
  std::deque<std::function<void()>> workQueue;
  Signal workReadyHandle;
  std::atomic<Priority> priority_;
  std::atomic<bool> cleanUpRequested{false};
  bool isDisposed = false;
  std::thread workerThread;
};
