/*
 * Registers the target kinds and the members of EventTarget for reflection, which makes the
 * enumerators and fields known by the names listed here.
 */
#include "engine/fsm/EventTarget.h"

#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"

REFLECT_ENUM(engine::EventTargetKind, "EventTargetKind") {
  REFLECT_ENUM_VALUE(Self);
  REFLECT_ENUM_VALUE(GameObject);
  REFLECT_ENUM_VALUE(GameObjectMachine);
  REFLECT_ENUM_VALUE(MachineComponent);
  REFLECT_ENUM_VALUE(Broadcast);
}

REFLECT_RECORD(engine::EventTarget) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(sendToChildren);
  REFLECT_FIELD(machineName);
  REFLECT_FIELD(machineComponent);
}
