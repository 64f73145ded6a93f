#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Sets the target recoil's base speed on entry, then finishes.
class SetRecoilSpeed final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::FloatParam newRecoilSpeed;

  void Reset() override;
  void OnEnter() override;
};
