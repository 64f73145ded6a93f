#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Sets whether the target's recoils freeze it in place, on entry, then finishes.
class SetRecoilFreeze final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::BoolParam freeze;

  void Reset() override;
  void OnEnter() override;
};
