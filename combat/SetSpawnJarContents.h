#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Fills a stored spawn jar with the enemy it releases and that enemy's hit points; then
// finishes.
class SetSpawnJarContents final : public engine::Action {
 public:
  engine::ObjectParam storedObject;
  engine::ObjectParam enemyPrefab;
  engine::IntParam enemyHealth;

  void Reset() override;
  void OnEnter() override;
};
