#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// On entry makes sure the object `target` chooses (the own object by default) has a register
// for `eventName` (nothing for an empty name or a missing object), then finishes.
class AddEventRegister final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::StringParam eventName;

  void OnEnter() override;
};
