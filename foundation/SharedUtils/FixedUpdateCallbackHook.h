#pragma once

#include "foundation/SharedUtils/ComponentSingleton.h"
#include "foundation/SharedUtils/HookEvent.h"

namespace Tolvane::SharedUtils {

namespace Generic {

// An update hub: one engine call fans out to the subscribers of
// OnFixedUpdate once per physics step.
// A subsystem that wants a hub of its own derives a closed class over itself; each closed
// class is a separate object with its own subscribers.
template <class T>
class FixedUpdateCallbackHook : public ComponentSingleton<T> {
 public:
  HookEvent OnFixedUpdate;

  void OnPhysicsStep() override { OnFixedUpdate.Dispatch(this); }
};

}  // namespace Generic

// The general-purpose hub of this kind.
class FixedUpdateCallbackHook final : public Generic::FixedUpdateCallbackHook<FixedUpdateCallbackHook> {};

}  // namespace Tolvane::SharedUtils
