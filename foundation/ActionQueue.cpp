/*
 * Starts the first callback at once when idle; after that each callback's own call to `next` pulls
 * the following one, so the loop repeats only after a throw.
 */
#include "foundation/ActionQueue.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"

void ActionQueue::Enqueue(ActionQueueCallback callback) {
  if (!callback) return;
  pendingActions.push_back(std::move(callback));
  if (!isRunning) {
    isRunning = true;
    Next();
  }
}

void ActionQueue::Next() {
  while (!pendingActions.empty()) {
    // Taken off the deque before it runs, since the callback may enqueue or call `next` itself.
    ActionQueueCallback callback = std::move(pendingActions.front());
    pendingActions.pop_front();
    try {
      callback([this] { Next(); });
      return;
    } catch (const std::exception& e) {
      engine::Log::Exception(e.what());
    } catch (...) {
      engine::Log::Exception("Unknown exception in a queued callback");
    }
  }
  isRunning = false;
}
