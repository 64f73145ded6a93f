#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

namespace engine {

class Machine;

// Where an action's event goes. Stored as numbers: never renumber.
enum class EventTargetKind : int {
  Self = 0,               // the action's own machine
  GameObject = 1,         // every machine of the object, in component order; with
                          // `sendToChildren` also those of its descendants, depth first
  GameObjectMachine = 2,  // the first machine named `machineName` on the object
  MachineComponent = 3,   // the machine `machineComponent`
  Broadcast = 4,          // every machine of the loaded scenes, in world-query order
};

struct EventTarget {
  EventTargetKind target = EventTargetKind::Self;
  OwnerObject gameObject;
  BoolParam sendToChildren;
  StringParam machineName;
  Ref<Machine> machineComponent;
};

}  // namespace engine
