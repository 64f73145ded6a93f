#pragma once

namespace engine {
class SceneObject;
}

// Hooks the object pool calls for auditing builds; the running game records nothing.
class ObjectPoolAuditor final {
 public:
  ObjectPoolAuditor() = delete;

  static void RecordPoolCreated(const engine::SceneObject* prefab, int initialPoolSize) {
    (void)prefab;
    (void)initialPoolSize;
  }
  static void RecordSpawned(const engine::SceneObject* prefab, bool didInstantiate) {
    (void)prefab;
    (void)didInstantiate;
  }
  static void RecordDespawned(const engine::SceneObject* instanceOrPrefab, bool willReuse) {
    (void)instanceOrPrefab;
    (void)willReuse;
  }
};
