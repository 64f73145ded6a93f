#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Spawns one blood burst through GlobalPrefabDefaults on entering, then finishes; nothing
// without one.
class SpawnBlood : public engine::Action {
 public:
  engine::ObjectParam spawnPoint;
  engine::Vec3Param position{engine::Vec3()};
  engine::IntParam spawnMin;
  engine::IntParam spawnMax;
  engine::FloatParam speedMin;
  engine::FloatParam speedMax;
  engine::FloatParam angleMin;
  engine::FloatParam angleMax;
  engine::ColorParam colorOverride = engine::ColorParam::None();

  void Reset() override;
  void OnEnter() override;

 protected:
  void Spawn();
};
