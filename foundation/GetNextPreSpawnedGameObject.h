#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/ArrayParam.h"
#include "engine/fsm/Param.h"

// Takes the object at `currentIndex` of `storedArray`, moves it to `spawnPosition` (world,
// when set), activates it, stores it in `storeObject` and advances the index. Finishes on
// entry.
class GetNextPreSpawnedGameObject final : public engine::Action {
 public:
  engine::ArrayParam<engine::ObjectParam> storedArray;
  engine::Vec3Param spawnPosition;
  engine::ObjectParam storeObject;
  engine::IntParam currentIndex;

  void Reset() override;
  void OnEnter() override;
};
