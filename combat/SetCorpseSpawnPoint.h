#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Moves where the target's corpse appears, relative to the enemy.
class SetCorpseSpawnPoint final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::Vec3Param spawnPoint;

  void Reset() override;
  void OnEnter() override;
};
