#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

// The global pool of reusable instances per template. The master pool is a component on a
// child of the game manager's object; the static calls reach it through instance(). Instances
// are scene objects owned by their scene; the pool only holds handles, and a handle whose
// object was destroyed (or is about to be, at the end of the frame) is dropped when met.
//
// An instance is either parked (in its template's list, under the pool's object, inactive, or
// for ActiveRecycler templates active at the stash point) or handed out (recorded with its
// template until recycled). Pointers returned stay valid until the object is destroyed.
class ObjectPool : public engine::Component {
 public:
  // A pool made when the game starts.
  struct StartupPool {
    int size = 0;
    engine::Ref<engine::SceneObject> prefab;
  };

  // Parked ActiveRecycler instances sit here, in world units.
  static constexpr engine::Vec2 activeStashLocation{-20.0f, -20.0f};

  std::vector<StartupPool> startupPools;
  bool startupPoolsCreated = false;

  // The master pool, found in the loaded scenes on first use; none (with an error) without one.
  static ObjectPool* instance();

  // Adds `initialPoolSize` parked copies of `prefab` (a new pool for a new template), then
  // builds the sprites of every parked instance; `runInitialisation` also runs their on-demand
  // set-up.
  static void CreatePool(engine::SceneObject* prefab, int initialPoolSize, bool runInitialisation);
  // The master's startup pools, once per run.
  static void CreateStartupPools();

  // Hands out the longest-parked live instance, or a new copy when none is left (or when the
  // template had no pool), placed at the local position and rotation under `parent` (none:
  // no parent), then activated or, for an ActiveRecycler template, sent "A SPAWN". None for a
  // missing template or without a master pool.
  static engine::SceneObject* Spawn(engine::SceneObject* prefab, engine::Transform* parent, engine::Vec3 position,
                                    engine::Quat rotation);
  static engine::SceneObject* Spawn(engine::SceneObject* prefab, engine::Vec3 position, engine::Quat rotation) {
    return Spawn(prefab, nullptr, position, rotation);
  }
  static engine::SceneObject* Spawn(engine::SceneObject* prefab, engine::Transform* parent, engine::Vec3 position) {
    return Spawn(prefab, parent, position, engine::Quat());
  }
  static engine::SceneObject* Spawn(engine::SceneObject* prefab, engine::Vec3 position) {
    return Spawn(prefab, nullptr, position, engine::Quat());
  }
  static engine::SceneObject* Spawn(engine::SceneObject* prefab, engine::Transform* parent) {
    return Spawn(prefab, parent, engine::Vec3(), engine::Quat());
  }
  static engine::SceneObject* Spawn(engine::SceneObject* prefab) {
    return Spawn(prefab, nullptr, engine::Vec3(), engine::Quat());
  }

  // Parks a handed-out instance again; an object the pool did not hand out is destroyed.
  static void Recycle(engine::SceneObject* obj);
  static void Recycle(engine::SceneObject* obj, engine::SceneObject* prefab);
  // Recycles the handed-out instances of `prefab` (or of every template), oldest spawn first.
  static void RecycleAll(engine::SceneObject* prefab);
  static void RecycleAll();

  static bool IsSpawned(const engine::SceneObject* obj);
  // Live parked instances of the template; 0 without a pool.
  static int CountPooled(const engine::SceneObject* prefab);
  static int CountSpawned(const engine::SceneObject* prefab);
  static int CountAllPooled();
  // Empties `list` unless `appendList`, appends the parked (handed-out) instances, returns it.
  static std::vector<engine::SceneObject*>& GetPooled(const engine::SceneObject* prefab,
                                                      std::vector<engine::SceneObject*>& list, bool appendList);
  static std::vector<engine::SceneObject*>& GetSpawned(const engine::SceneObject* prefab,
                                                       std::vector<engine::SceneObject*>& list, bool appendList);

  // Destroys every parked instance; the template keeps its empty pool.
  static void DestroyPooled(engine::SceneObject* prefab);
  // Recycles the template's handed-out instances, then destroys up to `amountToRemove` of the
  // longest parked.
  static void DestroyPooled(engine::SceneObject* prefab, int amountToRemove);
  static void DestroyAll(engine::SceneObject* prefab);

  // Back to the startup pools: everything recycled, each pool trimmed or filled to its startup
  // size, pools without one removed.
  void RevertToStartState();

  // True while CreatePool makes instances: components that start something when enabled hold
  // back while it is set.
  static bool IsCreatingPool() noexcept { return isCreatingPool_; }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  struct SpawnRecord {
    engine::Ref<engine::SceneObject> prefab;
    uint64_t sequence = 0;  // spawn order, so recycle-all goes oldest first
  };

  static ObjectPool* Master();
  static void Collect(const engine::SceneObject* prefab, std::vector<engine::Ref<engine::SceneObject>>& out);

  std::unordered_map<engine::Ref<engine::SceneObject>, std::deque<engine::Ref<engine::SceneObject>>> pooledObjects;
  std::unordered_map<engine::Ref<engine::SceneObject>, SpawnRecord> spawnedObjects;
  uint64_t spawnSequence_ = 0;

  static inline engine::Ref<ObjectPool> instance_;
  static inline bool isCreatingPool_ = false;
  static inline std::vector<engine::Ref<engine::SceneObject>> tempList;
};
