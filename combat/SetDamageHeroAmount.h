#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Writes a new contact damage to the target's DamageHero on entry, then finishes.
class SetDamageHeroAmount final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::IntParam damageDealt;

  void Reset() override;
  void OnEnter() override;
};
