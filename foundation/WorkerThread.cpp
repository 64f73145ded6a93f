#include "foundation/WorkerThread.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/WorkSteps.h"
#include "foundation/CoreLoop.h"

void WorkerThread::Signal::Set() {
  std::lock_guard<std::mutex> lock(mutex_);
  set_ = true;
  changed_.notify_all();
}

void WorkerThread::Signal::Reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  set_ = false;
}

void WorkerThread::Signal::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return set_; });
}

WorkerThread::WorkerThread(Priority threadPriority) : priority_(threadPriority) {
  workerThread = std::thread([this] { WorkLoop(); });
}

WorkerThread::~WorkerThread() { Dispose(); }

void WorkerThread::EnqueueWork(std::function<void()> action) {
  if (!action || cleanUpRequested.load()) return;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    workQueue.push_back(std::move(action));
  }
  workReadyHandle.Set();
}

bool WorkerThread::TryTake(std::function<void()>& action) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  if (workQueue.empty()) return false;
  action = std::move(workQueue.front());
  workQueue.pop_front();
  return true;
}

void WorkerThread::WorkLoop() {
  for (;;) {
    std::function<void()> action;
    if (!TryTake(action)) {
      if (cleanUpRequested.load()) break;
      engine::WorkSteps::Reach("worker thread: clearing the signal");
      workReadyHandle.Reset();
      // Work enqueued between the failed take and the reset would otherwise wait unseen.
      if (!TryTake(action)) {
        // A shutdown requested since the test above had its signal cleared by the reset; nobody
        // would wake the wait, and the join would never return.
        if (cleanUpRequested.load()) break;
        workReadyHandle.Wait();
        continue;
      }
    }
    try {
      action();
    } catch (const std::exception& e) {
      // The log belongs to the main thread.
      CoreLoop::InvokeSafe([text = std::string(e.what())] { engine::Log::Exception(text); });
    } catch (...) {
      CoreLoop::InvokeSafe([] { engine::Log::Exception("Unknown exception in a worker thread action"); });
    }
  }
  CleanupResources();
}

void WorkerThread::RequestShutdown() {
  cleanUpRequested.store(true);
  workReadyHandle.Set();
  engine::WorkSteps::Reach("worker thread: shutdown requested");
}

void WorkerThread::CleanupResources() {}

void WorkerThread::Dispose() {
  if (isDisposed) return;
  isDisposed = true;
  RequestShutdown();
  if (!workerThread.joinable()) return;
  if (workerThread.get_id() == std::this_thread::get_id()) {
    // Disposed from one of its own actions: the loop ends after this action.
    workerThread.detach();
    return;
  }
  workerThread.join();
}
