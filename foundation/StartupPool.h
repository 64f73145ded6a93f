#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// One template a personal pool keeps parked in the global pool, and how many of `size` this
// owner has already had made.
struct StartupPool {
  int size = 0;
  engine::Ref<engine::SceneObject> prefab;
  bool initialiseSpawnedObjects = false;
  int SpawnedCount = 0;

  StartupPool() = default;
  // `shared` is accepted for callers that pass it and is not kept.
  StartupPool(int sizeValue, engine::SceneObject* prefabObject, bool initialise, bool shared)
      : size(sizeValue), prefab(prefabObject), initialiseSpawnedObjects(initialise) {
    (void)shared;
  }
};
