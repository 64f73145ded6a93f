#include "foundation/ObjectPool.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "foundation/ObjectPoolAuditor.h"

namespace {

void Place(engine::SceneObject& object, engine::Transform* parent, engine::Vec3 position, engine::Quat rotation) {
  object.Transform().SetParent(parent, false);
  object.Transform().SetLocalPosition(position);
  object.Transform().SetLocalRotation(rotation);
}

}  // namespace

ObjectPool* ObjectPool::instance() {
  if (ObjectPool* master = instance_.Get()) return master;
  ObjectPool* found = engine::World::FindFirst<ObjectPool>();
  if (found == nullptr) {
    engine::Log::Error("Couldn't find an Object Pool, make sure a Game Manager exists in the scene.");
    return nullptr;
  }
  found->Object().KeepAcrossLoads();
  instance_ = found;
  return found;
}

ObjectPool* ObjectPool::Master() { return instance(); }

void ObjectPool::OnCreate() {
  if (!instance_.IsAlive()) {
    instance_ = this;
    Object().KeepAcrossLoads();
  }
}

void ObjectPool::CreatePool(engine::SceneObject* prefab, int initialPoolSize, bool runInitialisation) {
  (void)runInitialisation;
  ObjectPoolAuditor::RecordPoolCreated(prefab, initialPoolSize);
  isCreatingPool_ = true;
  ObjectPool* master = Master();
  if (prefab == nullptr) {
    engine::Log::Error("Trying to create an Object Pool for a prefab that is null.");
  } else if (master != nullptr) {
    std::deque<engine::Ref<engine::SceneObject>>& list = master->pooledObjects[engine::Ref<engine::SceneObject>(prefab)];
    if (initialPoolSize >= 1) {
      // Copies are made from an inactive template so that none of them wakes up on creation.
      const bool wasActive = prefab->OwnActive();
      prefab->SetActive(false);
      const size_t target = list.size() + static_cast<size_t>(initialPoolSize);
      while (list.size() < target) {
        engine::SceneObject& copy = engine::Instantiate(*prefab);
        copy.Transform().SetParent(&master->Transform(), true);
        list.emplace_back(&copy);
      }
      prefab->SetActive(wasActive);
    }
  }
  isCreatingPool_ = false;
}

engine::SceneObject* ObjectPool::Spawn(engine::SceneObject* prefab, engine::Transform* parent, engine::Vec3 position,
                                       engine::Quat rotation) {
  ObjectPool* master = Master();
  if (master == nullptr) return nullptr;
  const engine::Ref<engine::SceneObject> key(prefab);
  auto pool = master->pooledObjects.find(key);
  if (pool == master->pooledObjects.end()) {
    if (prefab == nullptr) {
      engine::Log::Error(engine::Format("Object Pool attached to {0} was asked for a NULL prefab.", master->Object().name));
      return nullptr;
    }
    engine::Log::Warning(engine::Format("Object Pool attached to {0} could not find a copy of {1}, Instantiating a new one.",
                                        master->Object().name, prefab->name));
    CreatePool(prefab, 1, false);
    return Spawn(prefab, parent, position, rotation);
  }
  std::deque<engine::Ref<engine::SceneObject>>& list = pool->second;
  while (!list.empty()) {
    engine::SceneObject* parked = list.front().Get();
    list.pop_front();
    if (parked == nullptr) continue;
    Place(*parked, parent, position, rotation);
    parked->SetActive(true);
    master->spawnedObjects[engine::Ref<engine::SceneObject>(parked)] = key;
    ObjectPoolAuditor::RecordSpawned(prefab, false);
    return parked;
  }
  if (prefab == nullptr) {
    // The template was destroyed after its pool was made.
    engine::Log::Error(engine::Format("Object Pool attached to {0} was asked for a NULL prefab.", master->Object().name));
    return nullptr;
  }
  engine::Log::Warning(engine::Format("Object Pool attached to {0} has run out of {1} prefabs, Instantiating an additional one.",
                                      master->Object().name, prefab->name));
  engine::SceneObject& copy = engine::Instantiate(*prefab);
  Place(copy, parent, position, rotation);
  master->spawnedObjects[engine::Ref<engine::SceneObject>(&copy)] = key;
  ObjectPoolAuditor::RecordSpawned(prefab, true);
  return &copy;
}

REFLECT_TYPE(ObjectPool, engine::Component) {}
