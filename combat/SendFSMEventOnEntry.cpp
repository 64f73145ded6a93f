/*
 * Relays trigger entries as fsmEvent, whichever shape came in; without a live fsm the entry is
 * dropped.
 */
#include "combat/SendFSMEventOnEntry.h"

#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(SendFSMEventOnEntry, engine::Component) {
  REFLECT_FIELD(fsm);
  REFLECT_FIELD(fsmEvent);
}

void SendFSMEventOnEntry::OnTriggerBegin(engine::Shape2D&) {
  if (fsm.IsAlive()) fsm->SendEvent(fsmEvent);
}
