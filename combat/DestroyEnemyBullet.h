#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"

// Bursts the target's enemy bullet as if the owner's shield struck it; then finishes.
class DestroyEnemyBullet final : public engine::Action {
 public:
  engine::OwnerObject target;

  void Reset() override;
  void OnEnter() override;
};
