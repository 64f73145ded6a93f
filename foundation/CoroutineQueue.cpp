#include "foundation/CoroutineQueue.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"

CoroutineQueue::CoroutineQueue(engine::Component* runner) : runner(runner) {}

CoroutineQueue::~CoroutineQueue() {
  // The running routine refers to this queue; it must not outlive it.
  if (engine::Component* host = runner.Get(); host != nullptr && running_.IsRunning()) host->StopRoutine(running_);
}

void CoroutineQueue::Enqueue(engine::Routine routine) {
  engine::Component* host = runner.Get();
  if (host == nullptr || !host->IsActiveAndEnabled()) return;
  pendingCoroutines.push_back(std::move(routine));
  if (!isRunning) running_ = host->StartRoutine(Run());
}

void CoroutineQueue::Clear() { pendingCoroutines.clear(); }

engine::Routine CoroutineQueue::Run() {
  isRunning = true;
  // A run stopped with its host (deactivated, destroyed) must not leave the queue marked
  // running for ever, or every later Enqueue would only append.
  struct RunningMark {
    bool& flag;
    ~RunningMark() { flag = false; }
  } mark{isRunning};
  while (!pendingCoroutines.empty()) {
    engine::Routine routine = std::move(pendingCoroutines.front());
    pendingCoroutines.pop_front();
    try {
      co_await std::move(routine);
    } catch (const std::exception& e) {
      engine::Log::Exception(e.what(), runner.Get());
    } catch (...) {
      engine::Log::Exception("Unknown exception in a queued routine", runner.Get());
    }
  }
}
