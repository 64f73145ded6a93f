/*
 * Turns trigger contacts into named events for a state machine, keeping no count of who is inside,
 * and does nothing without a machine.
 */
#include "combat/EnemyWakeRegion.h"

#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(EnemyWakeRegion, engine::Component) {
  REFLECT_FIELD(fsm);
  REFLECT_FIELD(enterEvent);
  REFLECT_FIELD(exitEvent);
}

void EnemyWakeRegion::OnTriggerBegin(engine::Shape2D&) {
  if (engine::Machine* machine = fsm.Get()) machine->SendEvent(enterEvent);
}

void EnemyWakeRegion::OnTriggerEnd(engine::Shape2D&) {
  if (engine::Machine* machine = fsm.Get()) machine->SendEvent(exitEvent);
}
