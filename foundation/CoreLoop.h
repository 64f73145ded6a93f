#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// The frame-loop dispatcher: defers work out of the current call to a later frame, and takes
// work that other threads hand to the main thread. One instance lives on a persistent object
// from start-up until quit; all state is static.
//
// InvokeNext: main thread only; the action runs in the next fire, never inside the call.
// Everything queued before a fire runs in it, first queued first; an action queued while a
// fire runs goes to the following fire. InvokeSafe: any thread; the action is moved to the
// next-fire list by the next per-frame step. An exception escaping an action is logged and
// the remaining actions still run.
class CoreLoop : public engine::Component {
 public:
  using Action = std::function<void()>;

  struct DelayedInvoke {
    float TimeRemaining = 0.0f;  // unscaled seconds left
    std::function<void()> Action;
  };

  // Start-up hook (before the first scene): the "CoreLoop" object and its component.
  static void Init();

  static void InvokeNext(Action action);
  // An empty action is ignored.
  static void InvokeSafe(Action action);
  static void EnqueueInvokeNext();
  static void InvokeOnGameThread(Action action);

  // Runs the back list; reached only through the armed fire (a delayed call by name).
  void FireInvokeNext();

  void OnFrame() override;

  static inline engine::Ref<CoreLoop> instance;
  // Counted down by the per-frame step; an expired entry is handed to InvokeNext. Main thread.
  static inline std::vector<DelayedInvoke> delayedInvokes;

 private:
  friend struct CoreLoopState;

  static inline std::vector<Action> invokeNextActions;
  static inline std::vector<Action> invokeNextActionsBuffer;
  static inline bool isFiringInvokeNext = false;
  static inline std::mutex invokeOnGameThreadMutex;
  static inline std::vector<Action> pendingActions;
  static inline std::vector<Action> executingActions;
};
