#pragma once

#include "foundation/SharedUtils/ComponentSingleton.h"
#include "foundation/SharedUtils/HookEvent.h"

namespace Tolvane::SharedUtils {

namespace Generic {

// An update hub: one engine call fans out to the subscribers of
// OnUpdate once per frame;
// OnLateUpdate after all per-frame work;
// OnFixedUpdate once per physics step.
// A subsystem that wants a hub of its own derives a closed class over itself; each closed
// class is a separate object with its own subscribers.
template <class T>
class CallbackHooks : public ComponentSingleton<T> {
 public:
  HookEvent OnUpdate;
  HookEvent OnLateUpdate;
  HookEvent OnFixedUpdate;

  void OnFrame() override { OnUpdate.Dispatch(this); }
  void OnLateFrame() override { OnLateUpdate.Dispatch(this); }
  void OnPhysicsStep() override { OnFixedUpdate.Dispatch(this); }
};

}  // namespace Generic

// The general-purpose hub of this kind.
class CallbackHooks final : public Generic::CallbackHooks<CallbackHooks> {};

}  // namespace Tolvane::SharedUtils
