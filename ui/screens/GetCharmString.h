#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Stores the owned-flag name of the target's charm backboard on entry and finishes.
class GetCharmString final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::StringParam storeValue;

  void Reset() override;
  void OnEnter() override;
};
