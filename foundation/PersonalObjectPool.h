#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/IInitialisable.h"
#include "foundation/StartupPool.h"

class GameManager;

// The templates one scene object needs parked in the global pool. At start it has the listed
// instances made; when the game manager raises DestroyPersonalPools it recycles and destroys
// them again, so each room pays for its own pooled objects.
class PersonalObjectPool : public engine::Component, public IInitialisable {
 public:
  std::vector<StartupPool> startupPool;

  // Creation steps, once each: true when they ran now.
  bool OnAwake() override;
  bool OnStartInit() override;
  engine::SceneObject& GameObject() override { return Object(); }

  // Has the instances that the entries still lack made; may run again at no cost.
  void CreateStartupPools();
  void CreatePool(engine::SceneObject* prefab, int initialPoolSize, bool initialiseSpawnedObjects);
  // Recycles the listed templates' handed-out instances and destroys up to `size` parked ones.
  void DestroyMyPooledObjects();
  void RegisterDestroy();
  void UnregisterDestroy();

  bool CreatedStartupPools() const noexcept { return createdStartupPools; }
  bool StartFinished() const noexcept { return startFinished; }
  bool PoolsAdded() const noexcept { return poolsAdded; }

  // Lists `prefab` on the owner's personal pool (adding one) with what is still missing of
  // `poolAmount` parked; a template already listed keeps its entry. With `finished`, and once
  // the pool has started, the instances are made at once. `shared` has no effect.
  static void EnsurePooledInScene(engine::SceneObject& ownerObj, engine::SceneObject* prefab, int poolAmount,
                                  bool finished, bool initialiseSpawned, bool shared);
  static void EnsurePooledInSceneFinished(engine::SceneObject& ownerObj);
  // Makes the run-time entries of the object's personal pool when some wait.
  static void CreateIfRequired(engine::SceneObject& gameObject, bool forced);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;

 private:
  bool createdStartupPools = false;
  bool startFinished = false;
  bool poolsAdded = false;
  bool hasAwaken = false;
  bool hasStarted = false;
  engine::Ref<GameManager> gm;
  bool registeredDestroy = false;
  engine::Event<>::Token destroyToken_ = 0;
};
