#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Tracks an enemy on the target's tracker, adding the tracker when the target has none. With
// UsesEnemySpawner the object is a spawner and its enemy is tracked when released; then
// finishes.
class TrackSpawnedEnemiesAdd final : public engine::Action {
 public:
  engine::OwnerObject Target;
  engine::ObjectParam SpawnedEnemy;
  engine::BoolParam UsesEnemySpawner;

  void Reset() override;
  void OnEnter() override;
};

// Reads the target tracker's counts into the given variables; then finishes.
class TrackSpawnedEnemiesGetInfo final : public engine::Action {
 public:
  engine::OwnerObject Target;
  engine::IntParam TotalTracked;
  engine::IntParam TotalAlive;

  void Reset() override;
  void OnEnter() override;
};
