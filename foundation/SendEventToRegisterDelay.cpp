/*
 * Counts a delay down frame by frame, then sends a named event through EventRegister.
 */
#include "foundation/SendEventToRegisterDelay.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "foundation/EventRegister.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SendEventToRegisterDelay, engine::Action) {
  REFLECT_FIELD(EventName);
  REFLECT_FIELD(delay);
  REFLECT_FIELD(ExcludeTarget);
}

void SendEventToRegisterDelay::OnWake() {
  // Zero marks a name held in a variable, which is read at send time instead.
  eventNameHash = EventName.useVariable ? 0 : EventRegister::GetEventHashCode(EventName.value);
}

void SendEventToRegisterDelay::OnEnter() { timer = delay.Value(); }

void SendEventToRegisterDelay::OnFrame() {
  if (timer > 0.0f) {
    timer -= engine::Time::Delta();
    // Returns even if the time just ran out: a delay of 0.1 with 0.06 frames goes to 0.04, then
    // -0.02, and sends on the third frame.
    return;
  }
  engine::SceneObject* excluded = FSMUtility::GetSafe(ExcludeTarget, *this);
  if (eventNameHash != 0) {
    EventRegister::SendEvent(eventNameHash, excluded);
  } else {
    EventRegister::SendEvent(EventName.Value(), excluded);
  }
  Finish();
}
