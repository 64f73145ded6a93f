#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Fades the target's FadeGroup down on entry (over its fast time when `fast`) and finishes.
class FadeGroupDown final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::BoolParam fast;

  void Reset() override;
  void OnEnter() override;
};
