#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Stores the hero's nail damage, capped while a boss sequence binds the nail.
class GetNailDamage final : public engine::Action {
 public:
  engine::IntParam storeValue;

  void Reset() override;
  void OnEnter() override;
};
