/*
 * Sends a named event through EventRegister on state entry, by precomputed hash where there is
 * one.
 */
#include "foundation/SendEventToRegisterV2.h"

#include "engine/reflect/Reflect.h"
#include "foundation/EventRegister.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SendEventToRegisterV2, engine::Action) {
  REFLECT_FIELD(EventName);
  REFLECT_FIELD(ExcludeTarget);
}

void SendEventToRegisterV2::OnWake() {
  eventNameHash = EventName.useVariable ? 0 : EventRegister::GetEventHashCode(EventName.value);
}

void SendEventToRegisterV2::OnEnter() {
  engine::SceneObject* excluded = FSMUtility::GetSafe(ExcludeTarget, *this);
  // Zero stands for no usable hash; a name held in a variable takes the other branch, so its
  // current value counts.
  if (eventNameHash != 0) {
    EventRegister::SendEvent(eventNameHash, excluded);
  } else {
    EventRegister::SendEvent(EventName.Value(), excluded);
  }
  Finish();
}
