#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Kills the target through its death effects, as a hit from `attackDirection` would.
class SendDeathEvent final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::FloatParam attackDirection;

  void Reset() override;
  void OnEnter() override;
};
