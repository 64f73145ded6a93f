#pragma once

#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// Routines run strictly one after another on a runner component. A routine that throws is
// logged and the next one starts. Main thread only.
class CoroutineQueue {
 public:
  explicit CoroutineQueue(engine::Component* runner);
  ~CoroutineQueue();
  CoroutineQueue(const CoroutineQueue&) = delete;
  CoroutineQueue& operator=(const CoroutineQueue&) = delete;

  // Dropped when the runner is gone or not active and enabled.
  void Enqueue(engine::Routine routine);
  // Drops the waiting routines; the one running goes on.
  void Clear();
  engine::Routine Run();

  bool IsRunning() const noexcept { return isRunning; }
  size_t PendingCount() const noexcept { return pendingCoroutines.size(); }

 private:
  engine::Ref<engine::Component> runner;
  std::deque<engine::Routine> pendingCoroutines;
  bool isRunning = false;
  engine::RoutineHandle running_;
};
