#pragma once

#include <deque>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec3.h"

// The global pool of reusable instances per template. The master pool is a component on a
// child of the game manager's object; the static calls reach it through instance(). Instances
// are scene objects owned by their scene; the pool only holds handles, and a handle whose
// object was destroyed is dropped when met.
class ObjectPool : public engine::Component {
 public:
  // The master pool, found in the loaded scenes on first use; none (with an error) without one.
  static ObjectPool* instance();

  // Adds `initialPoolSize` inactive copies of `prefab` under the pool (a new pool for a new
  // template). `runInitialisation` is reserved for on-demand set-up of the copies.
  static void CreatePool(engine::SceneObject* prefab, int initialPoolSize, bool runInitialisation);

  // Hands out the longest-parked live instance, or a new copy when none is left (or when the
  // template had no pool), placed at the local position and rotation under `parent`, then
  // active. None for a missing template.
  static engine::SceneObject* Spawn(engine::SceneObject* prefab, engine::Transform* parent, engine::Vec3 position,
                                    engine::Quat rotation);
  static engine::SceneObject* Spawn(engine::SceneObject* prefab, engine::Vec3 position, engine::Quat rotation) {
    return Spawn(prefab, nullptr, position, rotation);
  }

  static bool IsCreatingPool() noexcept { return isCreatingPool_; }

 protected:
  void OnCreate() override;

 private:
  static ObjectPool* Master();

  std::unordered_map<engine::Ref<engine::SceneObject>, std::deque<engine::Ref<engine::SceneObject>>> pooledObjects;
  std::unordered_map<engine::Ref<engine::SceneObject>, engine::Ref<engine::SceneObject>> spawnedObjects;

  static inline engine::Ref<ObjectPool> instance_;
  static inline bool isCreatingPool_ = false;
};
