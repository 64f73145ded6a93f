#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Moves where the target's death effects play, relative to the enemy.
class SetEffectOrigin final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::Vec3Param effectOrigin;

  void Reset() override;
  void OnEnter() override;
};
