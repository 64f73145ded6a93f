/*
 * Sends a named event through EventRegister on state entry, with no object excluded.
 */
#include "foundation/SendEventToRegister.h"

#include "engine/reflect/Reflect.h"
#include "foundation/EventRegister.h"

REFLECT_ACTION(SendEventToRegister, engine::Action) {
  REFLECT_FIELD(eventName);
}

void SendEventToRegister::OnEnter() {
  EventRegister::SendEvent(eventName.Value(), nullptr);
  Finish();
}
