#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Starts a recoil of the target along the attack's cardinal direction on entry, then finishes.
class BeginRecoil final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::FloatParam attackDirection;
  engine::IntParam attackType;  // read by nothing; kept for the data
  engine::FloatParam attackMagnitude;

  void Reset() override;
  void OnEnter() override;
};
