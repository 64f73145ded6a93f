#include "foundation/CoreLoop.h"

#include <exception>
#include <utility>

#include "engine/core/Calls.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Startup.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

// Clears the static lists at engine shutdown so that a fresh engine (the next test, a restart)
// starts with nothing queued and no fire armed on an instance that no longer exists.
struct CoreLoopState {
  static void Reset() {
    CoreLoop::instance.Reset();
    CoreLoop::delayedInvokes.clear();
    CoreLoop::invokeNextActions.clear();
    CoreLoop::invokeNextActionsBuffer.clear();
    CoreLoop::isFiringInvokeNext = false;
    std::lock_guard<std::mutex> lock(CoreLoop::invokeOnGameThreadMutex);
    CoreLoop::pendingActions.clear();
    CoreLoop::executingActions.clear();
  }
};

namespace {

const bool coreLoopRegistered = [] {
  engine::Startup::Before(0, &CoreLoop::Init);
  engine::Engine::RegisterModule(engine::EngineModule{"CoreLoop", 0, nullptr, &CoreLoopState::Reset});
  return true;
}();

}  // namespace

void CoreLoop::Init() {
  engine::SceneObject& object = engine::SceneObject::Create("CoreLoop");
  instance = &object.AddComponent<CoreLoop>();
  object.KeepAcrossLoads();
  // Work queued by earlier start-up hooks could not arm a fire without an instance.
  isFiringInvokeNext = false;
  if (!invokeNextActions.empty()) EnqueueInvokeNext();
}

void CoreLoop::InvokeNext(Action action) {
  invokeNextActions.push_back(std::move(action));
  EnqueueInvokeNext();
}

void CoreLoop::EnqueueInvokeNext() {
  if (isFiringInvokeNext) return;
  CoreLoop* loop = instance.Get();
  // Without an instance the actions wait; Init arms the fire.
  if (loop == nullptr) return;
  isFiringInvokeNext = true;
  // A zero-delay call by name: the next frame's delayed-call phase, never inside this call.
  engine::CallLater(*loop, "FireInvokeNext", 0.0f);
}

void CoreLoop::InvokeSafe(Action action) { InvokeOnGameThread(std::move(action)); }

void CoreLoop::InvokeOnGameThread(Action action) {
  if (!action) return;
  std::lock_guard<std::mutex> lock(invokeOnGameThreadMutex);
  pendingActions.push_back(std::move(action));
}

void CoreLoop::FireInvokeNext() {
  isFiringInvokeNext = false;
  std::swap(invokeNextActions, invokeNextActionsBuffer);
  // Actions queued from here on land in the (empty) front list, so indices of the back list hold.
  for (size_t i = 0; i < invokeNextActionsBuffer.size(); ++i) {
    const Action& action = invokeNextActionsBuffer[i];
    if (!action) continue;
    try {
      action();
    } catch (const std::exception& e) {
      engine::Log::Exception(e.what(), this);
    } catch (...) {
      engine::Log::Exception("Unknown exception in a queued action", this);
    }
  }
  invokeNextActionsBuffer.clear();
}

void CoreLoop::OnFrame() {
  {
    std::lock_guard<std::mutex> lock(invokeOnGameThreadMutex);
    std::swap(pendingActions, executingActions);
  }
  if (!executingActions.empty()) {
    for (Action& action : executingActions) InvokeNext(std::move(action));
    executingActions.clear();
  }

  const float delta = engine::Time::UnscaledDelta();
  for (size_t i = 0; i < delayedInvokes.size();) {
    DelayedInvoke& entry = delayedInvokes[i];
    entry.TimeRemaining -= delta;
    if (entry.TimeRemaining <= 0.0f) {
      Action action = std::move(entry.Action);
      delayedInvokes.erase(delayedInvokes.begin() + static_cast<std::ptrdiff_t>(i));
      InvokeNext(std::move(action));
    } else {
      ++i;
    }
  }
}

REFLECT_TYPE(CoreLoop, engine::Component) { REFLECT_METHOD(FireInvokeNext); }
