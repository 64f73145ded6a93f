/*
 * Turns eventName into an event id and broadcasts it on each enabling; an empty name sends
 * nothing.
 */
#include "world/props/SendStateMachineEventOnEnable.h"

#include "engine/fsm/EventId.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(SendStateMachineEventOnEnable, engine::Component) { REFLECT_FIELD(eventName); }

void SendStateMachineEventOnEnable::OnEnable() {
  if (eventName.empty()) return;
  engine::Machine::Broadcast(engine::EventId::GetOrCreate(eventName));
}
