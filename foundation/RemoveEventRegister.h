#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// On entry destroys the registers for `EventName` on the object `Target` chooses (the own
// object by default; nothing for an empty name or a missing object), then finishes.
class RemoveEventRegister final : public engine::Action {
 public:
  engine::OwnerObject Target;
  engine::StringParam EventName;

  void OnEnter() override;
};
