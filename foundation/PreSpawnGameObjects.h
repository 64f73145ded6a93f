#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/ArrayParam.h"
#include "engine/fsm/Param.h"

// Fills `storeArray` with spawnAmount x spawnAmountMultiplier inactive copies of `prefab`.
// They are plain copies, not pool instances. Finishes on entry.
class PreSpawnGameObjects final : public engine::Action {
 public:
  engine::ObjectParam prefab;
  engine::ArrayParam<engine::ObjectParam> storeArray;
  engine::IntParam spawnAmount;
  engine::IntParam spawnAmountMultiplier = 1;

  void Reset() override;
  void OnEnter() override;
};
