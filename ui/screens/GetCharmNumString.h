#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Stores the charm number text of the target's charm backboard on entry and finishes.
class GetCharmNumString final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::StringParam storeValue;

  void Reset() override;
  void OnEnter() override;
};
