#pragma once

#include "foundation/SharedUtils/ComponentSingleton.h"
#include "foundation/SharedUtils/HookEvent.h"

namespace Tolvane::SharedUtils {

namespace Generic {

// An update hub: one engine call fans out to the subscribers of
// OnLateUpdate after all per-frame work;
// OnFixedUpdate once per physics step.
// A subsystem that wants a hub of its own derives a closed class over itself; each closed
// class is a separate object with its own subscribers.
template <class T>
class LFCallbackHooks : public ComponentSingleton<T> {
 public:
  HookEvent OnLateUpdate;
  HookEvent OnFixedUpdate;

  void OnLateFrame() override { OnLateUpdate.Dispatch(this); }
  void OnPhysicsStep() override { OnFixedUpdate.Dispatch(this); }
};

}  // namespace Generic

// The general-purpose hub of this kind.
class LFCallbackHooks final : public Generic::LFCallbackHooks<LFCallbackHooks> {};

}  // namespace Tolvane::SharedUtils
