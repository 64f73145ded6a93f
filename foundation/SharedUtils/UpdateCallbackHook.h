#pragma once

#include "foundation/SharedUtils/ComponentSingleton.h"
#include "foundation/SharedUtils/HookEvent.h"

namespace Tolvane::SharedUtils {

namespace Generic {

// An update hub: one engine call fans out to the subscribers of
// OnUpdate once per frame.
// A subsystem that wants a hub of its own derives a closed class over itself; each closed
// class is a separate object with its own subscribers.
template <class T>
class UpdateCallbackHook : public ComponentSingleton<T> {
 public:
  HookEvent OnUpdate;

  void OnFrame() override { OnUpdate.Dispatch(this); }
};

}  // namespace Generic

// The general-purpose hub of this kind.
class UpdateCallbackHook final : public Generic::UpdateCallbackHook<UpdateCallbackHook> {};

}  // namespace Tolvane::SharedUtils
