#pragma once

#include <deque>
#include <functional>

// Callbacks run one after another, each continuing the queue by calling the `next` it is
// given (at once or later). A callback that never calls `next` stops the queue with it still
// running; later Enqueue calls then only append. Main thread only.
class ActionQueue {
 public:
  using ActionQueueCallback = std::function<void(std::function<void()> next)>;

  // An empty callback is ignored.
  void Enqueue(ActionQueueCallback callback);
  void Next();

  bool IsRunning() const noexcept { return isRunning; }

 private:
  std::deque<ActionQueueCallback> pendingActions;
  bool isRunning = false;
};
