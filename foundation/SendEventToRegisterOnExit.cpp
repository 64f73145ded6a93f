/*
 * Sends a named event through EventRegister from OnExit, resolving the excluded object at that
 * moment.
 */
#include "foundation/SendEventToRegisterOnExit.h"

#include "engine/reflect/Reflect.h"
#include "foundation/EventRegister.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SendEventToRegisterOnExit, engine::Action) {
  REFLECT_FIELD(EventName);
  REFLECT_FIELD(ExcludeTarget);
}

void SendEventToRegisterOnExit::OnWake() {
  eventNameHash = EventName.useVariable ? 0 : EventRegister::GetEventHashCode(EventName.value);
}

void SendEventToRegisterOnExit::OnEnter() { Finish(); }

void SendEventToRegisterOnExit::OnExit() {
  engine::SceneObject* excluded = FSMUtility::GetSafe(ExcludeTarget, *this);
  // A zero hash means the name comes from a variable, or hashed to zero, so the text as it stands
  // on leaving is sent.
  if (eventNameHash != 0) {
    EventRegister::SendEvent(eventNameHash, excluded);
  } else {
    EventRegister::SendEvent(EventName.Value(), excluded);
  }
}
