#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {

class Machine;

// Who sent an event: native code (no machine), or a machine, optionally with the state and the
// action that sent it. Kept by a machine for the event that entered its current state.
struct EventSender {
  Ref<Machine> machine;
  std::string state;       // empty: not from a state
  std::string actionType;  // empty: not from an action
  int actionIndex = -1;

  bool IsNative() const noexcept { return machine.IsEmpty(); }
};

}  // namespace engine
