/*
 * Hands out copies of template objects and takes them back for reuse. One master component holds
 * the state: a queue of parked handles for each template, and a record for each spawned object
 * with its template and spawn number. Spawn takes from the front of a queue and Recycle appends to
 * the back, so the copy parked longest goes out first. Activation, pool events and set-up steps
 * can call back into the pool, so handles are kept instead of bare pointers and lists are copied
 * before such calls. Active recyclers stay active while parked and are moved to a stash position;
 * other objects are switched off.
 */
#include "foundation/ObjectPool.h"

#include <algorithm>
#include <utility>

#include "engine/core/Destroy.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "engine/sprites/ToolkitSprite.h"
#include "foundation/ActiveRecycler.h"
#include "foundation/Extensions.h"
#include "foundation/FSMUtility.h"
#include "foundation/IInitialisable.h"
#include "foundation/ObjectPoolAuditor.h"
#include "foundation/ObjectPoolExtensions.h"
#include "foundation/ObjectPoolSetting.h"

REFLECT_RECORD(ObjectPool::StartupPool) {
  REFLECT_FIELD(size);
  REFLECT_FIELD(prefab);
}

REFLECT_TYPE(ObjectPool, engine::Component) {
  REFLECT_FIELD(startupPools);
  // Run-time state, so it is reflected but not saved; a saved true would keep the startup pools
  // from being made.
  REFLECT_FIELD_NOSAVE(startupPoolsCreated);
}

namespace {

using ObjectRef = engine::Ref<engine::SceneObject>;

// Destroyed objects read absent at once; one destroyed this frame is gone at its end, so the
// pool treats it as gone already rather than hand it out.
engine::SceneObject* Live(const ObjectRef& ref) {
  engine::SceneObject* object = ref.Get();
  return object != nullptr && !object->IsPendingDestroy() ? object : nullptr;
}

// Objects with this component are told about spawning and recycling by events instead of being
// switched on and off.
bool IsActiveRecycler(const engine::SceneObject& object) { return object.Get<ActiveRecycler>() != nullptr; }

void SendPoolEvent(engine::SceneObject& object, std::string_view eventName) {
  FSMUtility::SendEventToGameObject(&object, eventName, false);
}

void Place(engine::SceneObject& object, engine::Transform* parent, engine::Vec3 position, engine::Quat rotation) {
  // The parent is set first because the position and rotation that follow are local to it.
  object.Transform().SetParent(parent, false);
  object.Transform().SetLocalPosition(position);
  object.Transform().SetLocalRotation(rotation);
}

void Stash(engine::SceneObject& object) { Extensions::SetPosition2D(object.Transform(), ObjectPool::activeStashLocation); }

}  // namespace

// Returns the cached master, or searches the world for one, caches it and keeps it across scene
// loads. The result is null, after a logged error, when no pool exists, so callers check it.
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
  // Reads the cached reference directly, since instance() would start a search and could pick
  // another pool.
  ObjectPool* master = instance_.Get();
  if (master == nullptr) {
    instance_ = this;
    Object().KeepAcrossLoads();
    return;
  }
  // An earlier call to instance() may have found this component before its own OnCreate ran.
  if (master == this) return;
  engine::Transform* parent = Transform().Parent();
  const std::string parentName = parent != nullptr ? parent->Object().name : std::string();
  engine::Log::Error(engine::Format(
      "An extra Global Object Pool has been created by {0} please remove this script. Master Object Pool: {1} (Scene: {2} at time: {3})",
      parentName, master->Object().name, engine::World::ActiveScene().Name(), engine::Time::RealTime()));
  // An extra pool under this parent takes over as master. Any other extra one, including one with
  // no parent and so an empty parent name, has its whole object destroyed.
  if (parentName == "_GameManager") {
    engine::Log::Error(
        "Object Pool instance is no longer set to master object pool, another Object Pool exists in this scene. Instance currently set to : " +
        master->Object().name);
    instance_ = this;
  } else {
    engine::Destroy(Object());
  }
}

void ObjectPool::OnStart() {
  ObjectPool* master = Master();
  // Once the master has made its startup pools, a later component adds its own entries; until then
  // the master's list is the one created.
  if (master != nullptr && master->startupPoolsCreated) {
    for (const StartupPool& entry : startupPools) ObjectPoolExtensions::CreatePool(entry.prefab.Get(), entry.size);
  } else {
    CreateStartupPools();
  }
}

void ObjectPool::CreateStartupPools() {
  ObjectPool* master = Master();
  if (master == nullptr || master->startupPoolsCreated) return;
  // Set before the loop, so a set-up step that gets back here does not create the pools a second
  // time.
  master->startupPoolsCreated = true;
  // Copy: a pool made here may run set-up steps that touch the master.
  const std::vector<StartupPool> entries = master->startupPools;
  for (const StartupPool& entry : entries) CreatePool(entry.prefab.Get(), entry.size, false);
}

// Adds initialPoolSize copies to the template's pool, on top of those already parked. A size below
// 1 adds none but still leaves an entry for the template, which Spawn then finds.
void ObjectPool::CreatePool(engine::SceneObject* prefab, int initialPoolSize, bool runInitialisation) {
  ObjectPoolAuditor::RecordPoolCreated(prefab, initialPoolSize);
  isCreatingPool_ = true;
  // The destructor clears the flag on every way out, the early returns below included.
  struct Clear {
    ~Clear() { ObjectPool::isCreatingPool_ = false; }
  } clear;
  if (prefab == nullptr) {
    engine::Log::Error("Trying to create an Object Pool for a prefab that is null.");
    return;
  }
  ObjectPool* master = Master();
  if (master == nullptr) return;
  const ObjectRef key(prefab);
  // Has to be read before the next line, because operator[] inserts a missing entry.
  const bool isNewPool = !master->pooledObjects.contains(key);
  std::deque<ObjectRef>& list = master->pooledObjects[key];
  if (initialPoolSize >= 1) {
    const bool wasActive = prefab->OwnActive();
    const bool activeRecycler = IsActiveRecycler(*prefab);
    // Copies take the template's active flag, so ordinary ones are made switched off and active
    // recyclers switched on. The template's own flag is put back after the loop.
    prefab->SetActive(activeRecycler);
    bool wake = false;
    if (isNewPool && !activeRecycler) {
      const ObjectPoolSetting* setting = prefab->Get<ObjectPoolSetting>();
      wake = setting != nullptr && setting->awakeForPoolCreation;
    }
    // With 3 copies parked and 2 asked for, the target is 5 and the loop runs twice.
    const size_t target = list.size() + static_cast<size_t>(initialPoolSize);
    std::vector<ObjectRef> made;
    made.reserve(static_cast<size_t>(initialPoolSize));
    for (size_t have = list.size(); have < target; ++have) {
      engine::SceneObject& copy = engine::Instantiate(*prefab);
      // Switching the copy on and off runs its activation steps now instead of at its first spawn,
      // and leaves it parked. This happens only when the pool is new and the template's setting
      // asks for it.
      if (wake) {
        copy.SetActive(true);
        copy.SetActive(false);
      }
      copy.Transform().SetParent(&master->Transform(), true);
      if (activeRecycler) Stash(copy);
      made.emplace_back(&copy);
    }
    // Appended after the loop: a woken copy may itself spawn from or recycle into this pool.
    std::deque<ObjectRef>& filled = master->pooledObjects[key];
    filled.insert(filled.end(), made.begin(), made.end());
    prefab->SetActive(wasActive);
  }
  // The list may have been touched by set-up steps: copy the handles before calling out.
  const std::deque<ObjectRef>& now = master->pooledObjects[key];
  const std::vector<ObjectRef> parked(now.begin(), now.end());
  // Goes over everything parked for this template, so copies from earlier calls are built, and if
  // asked initialised, again.
  for (const ObjectRef& handle : parked) {
    engine::SceneObject* parkedObject = handle.Get();
    if (parkedObject == nullptr) continue;
    for (engine::ToolkitSprite* sprite : parkedObject->GetAllInChildren<engine::ToolkitSprite>(true)) sprite->ForceBuild();
    if (runInitialisation) {
      // The handle is read again because building the sprites may have led to the object's
      // removal.
      if (engine::SceneObject* stillThere = handle.Get()) IInitialisable::DoFullInitForcePool(*stillThere);
    }
  }
}

// Returns a placed, active copy, or null when there is no master or no usable template. An unknown
// template gets a pool first, and an empty pool is topped up with one new copy.
engine::SceneObject* ObjectPool::Spawn(engine::SceneObject* prefab, engine::Transform* parent, engine::Vec3 position,
                                       engine::Quat rotation) {
  ObjectPool* master = Master();
  if (master == nullptr) return nullptr;
  const ObjectRef key(prefab);
  auto pool = master->pooledObjects.find(key);
  if (pool == master->pooledObjects.end() || prefab == nullptr) {
    if (prefab == nullptr || prefab->IsPendingDestroy()) {
      engine::Log::Error(engine::Format("Object Pool attached to {0} was asked for a NULL prefab.", master->Object().name));
      return nullptr;
    }
    engine::Log::Warning(engine::Format("Object Pool attached to {0} could not find a copy of {1}, Instantiating a new one.",
                                        master->Object().name, prefab->name));
    CreatePool(prefab, 1, false);
    // CreatePool has left an entry for this template, so the repeated call goes on to the queue
    // below.
    return Spawn(prefab, parent, position, rotation);
  }
  const bool activeRecycler = IsActiveRecycler(*prefab);
  std::deque<ObjectRef>& list = pool->second;
  while (!list.empty()) {
    engine::SceneObject* parked = Live(list.front());
    // Popped before the check, so handles of destroyed copies drop out of the queue for good.
    list.pop_front();
    if (parked == nullptr) continue;
    Place(*parked, parent, position, rotation);
    // Recorded before the copy wakes, so one that recycles itself while being activated is found
    // and goes back to its pool.
    master->spawnedObjects[ObjectRef(parked)] = SpawnRecord{key, ++master->spawnSequence_};
    // Activation or the event may destroy the copy; going through the handle then returns null
    // instead of a dangling pointer.
    const ObjectRef spawned(parked);
    if (activeRecycler) SendPoolEvent(*parked, "A SPAWN");
    else parked->SetActive(true);
    ObjectPoolAuditor::RecordSpawned(prefab, false);
    return spawned.Get();
  }
  engine::Log::Warning(engine::Format("Object Pool attached to {0} has run out of {1} prefabs, Instantiating an additional one.",
                                      master->Object().name, prefab->name));
  engine::SceneObject& copy = engine::Instantiate(*prefab);
  Place(copy, parent, position, rotation);
  const ObjectRef spawned(&copy);
  master->spawnedObjects[spawned] = SpawnRecord{key, ++master->spawnSequence_};
  // A copy takes the template's own flag, which may be off; it is handed out live as a parked
  // one is (an active recycler's parked copies were made from the activated template).
  copy.SetActive(true);
  if (activeRecycler) SendPoolEvent(copy, "A SPAWN");
  ObjectPoolAuditor::RecordSpawned(prefab, true);
  return spawned.Get();
}

// Only an object with a spawn record goes back to a pool. One without a record is destroyed, and
// null reaches just the auditor.
void ObjectPool::Recycle(engine::SceneObject* obj) {
  ObjectPool* master = Master();
  if (master != nullptr && obj != nullptr) {
    auto found = master->spawnedObjects.find(ObjectRef(obj));
    if (found != master->spawnedObjects.end()) {
      Recycle(obj, found->second.prefab.Get());
      return;
    }
  }
  ObjectPoolAuditor::RecordDespawned(obj, false);
  if (obj != nullptr) engine::Destroy(*obj);
}

void ObjectPool::Recycle(engine::SceneObject* obj, engine::SceneObject* prefab) {
  ObjectPool* master = Master();
  if (master == nullptr || obj == nullptr || prefab == nullptr) return;
  const ObjectRef handle(obj);
  // Both containers are updated before the event or the deactivation, so code run by either sees
  // the object as parked.
  master->pooledObjects[ObjectRef(prefab)].push_back(handle);
  master->spawnedObjects.erase(handle);
  obj->Transform().SetParent(&master->Transform(), true);
  if (IsActiveRecycler(*obj)) {
    Stash(*obj);
    SendPoolEvent(*obj, "A RECYCLE");
  } else {
    obj->SetActive(false);
  }
  ObjectPoolAuditor::RecordDespawned(obj, true);
}

// Appends the spawned objects of one template, or of every template when prefab is null, without
// clearing the output first.
void ObjectPool::Collect(const engine::SceneObject* prefab, std::vector<ObjectRef>& out) {
  ObjectPool* master = instance_.Get();
  if (master == nullptr) return;
  std::vector<std::pair<uint64_t, ObjectRef>> ordered;
  for (const auto& [object, record] : master->spawnedObjects) {
    if (prefab == nullptr || record.prefab == prefab) ordered.emplace_back(record.sequence, object);
  }
  // Sorting by spawn number puts the oldest spawn first, so the result does not depend on the
  // map's own order.
  std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [sequence, object] : ordered) out.push_back(object);
}

void ObjectPool::RecycleAll(engine::SceneObject* prefab) {
  // The null check matters here: Collect would take a null template to mean everything.
  if (Master() == nullptr || prefab == nullptr) return;
  // The scratch list is taken out while in use, so that a recycle-all reached from a recycle
  // event gets a list of its own.
  std::vector<ObjectRef> list = std::move(tempList);
  list.clear();
  Collect(prefab, list);
  for (const ObjectRef& handle : list) Recycle(handle.Get());
  list.clear();
  tempList = std::move(list);
}

void ObjectPool::RecycleAll() {
  if (Master() == nullptr) return;
  std::vector<ObjectRef> list = std::move(tempList);
  list.clear();
  // Null selects every template. Collecting into a separate list is needed because Recycle erases
  // from the map being read.
  Collect(nullptr, list);
  for (const ObjectRef& handle : list) Recycle(handle.Get());
  list.clear();
  tempList = std::move(list);
}

bool ObjectPool::IsSpawned(const engine::SceneObject* obj) {
  ObjectPool* master = Master();
  if (master == nullptr || obj == nullptr) return false;
  // The cast only serves to build a lookup key; the object is not changed.
  return master->spawnedObjects.contains(ObjectRef(const_cast<engine::SceneObject*>(obj)));
}

int ObjectPool::CountPooled(const engine::SceneObject* prefab) {
  ObjectPool* master = Master();
  if (master == nullptr || prefab == nullptr) return 0;
  auto pool = master->pooledObjects.find(ObjectRef(const_cast<engine::SceneObject*>(prefab)));
  if (pool == master->pooledObjects.end()) return 0;
  // The queue can still hold handles of destroyed objects, so its size is not the answer: 3
  // handles with 1 destroyed count as 2.
  return static_cast<int>(std::count_if(pool->second.begin(), pool->second.end(),
                                        [](const ObjectRef& r) { return Live(r) != nullptr; }));
}

int ObjectPool::CountSpawned(const engine::SceneObject* prefab) {
  ObjectPool* master = Master();
  if (master == nullptr || prefab == nullptr) return 0;
  int count = 0;
  // Records are keyed by object, not by template, so each count walks all of them.
  for (const auto& [object, record] : master->spawnedObjects) count += record.prefab == prefab ? 1 : 0;
  return count;
}

int ObjectPool::CountAllPooled() {
  ObjectPool* master = Master();
  if (master == nullptr) return 0;
  int count = 0;
  for (const auto& [prefab, list] : master->pooledObjects) {
    count += static_cast<int>(std::count_if(list.begin(), list.end(), [](const ObjectRef& r) { return Live(r) != nullptr; }));
  }
  return count;
}

std::vector<engine::SceneObject*>& ObjectPool::GetPooled(const engine::SceneObject* prefab,
                                                         std::vector<engine::SceneObject*>& list, bool appendList) {
  // The caller's list is emptied even when the lookups below find nothing, unless it asked to
  // append.
  if (!appendList) list.clear();
  ObjectPool* master = Master();
  if (master == nullptr || prefab == nullptr) return list;
  auto pool = master->pooledObjects.find(ObjectRef(const_cast<engine::SceneObject*>(prefab)));
  if (pool == master->pooledObjects.end()) return list;
  for (const ObjectRef& handle : pool->second) {
    if (engine::SceneObject* parked = Live(handle)) list.push_back(parked);
  }
  return list;
}

std::vector<engine::SceneObject*>& ObjectPool::GetSpawned(const engine::SceneObject* prefab,
                                                          std::vector<engine::SceneObject*>& list, bool appendList) {
  if (!appendList) list.clear();
  // A null template gives no objects here, though Collect alone would return all of them.
  if (Master() == nullptr || prefab == nullptr) return list;
  std::vector<ObjectRef> handles;
  Collect(prefab, handles);
  for (const ObjectRef& handle : handles) {
    if (engine::SceneObject* spawned = handle.Get()) list.push_back(spawned);
  }
  return list;
}

void ObjectPool::DestroyPooled(engine::SceneObject* prefab) {
  ObjectPool* master = Master();
  if (master == nullptr || prefab == nullptr) return;
  auto pool = master->pooledObjects.find(ObjectRef(prefab));
  if (pool == master->pooledObjects.end()) return;
  // The handles are moved out first, so destroying the objects does not work on the pool's live
  // queue. The emptied entry stays, and the template still counts as having a pool.
  std::deque<ObjectRef> parked = std::move(pool->second);
  pool->second.clear();
  for (const ObjectRef& handle : parked) {
    if (engine::SceneObject* object = handle.Get()) engine::Destroy(*object);
  }
}

void ObjectPool::DestroyPooled(engine::SceneObject* prefab, int amountToRemove) {
  ObjectPool* master = Master();
  if (master == nullptr || prefab == nullptr) return;
  // Spawned copies are called back first and join the end of the queue, so those already parked
  // are destroyed before them.
  RecycleAll(prefab);
  auto pool = master->pooledObjects.find(ObjectRef(prefab));
  if (pool == master->pooledObjects.end()) return;
  // Stops early when the queue runs out: asking for 5 from a pool of 3 removes 3, and zero or a
  // negative amount removes none.
  for (int i = 0; i < amountToRemove && !pool->second.empty(); ++i) {
    const ObjectRef handle = pool->second.front();
    pool->second.pop_front();
    if (engine::SceneObject* object = handle.Get()) engine::Destroy(*object);
  }
}

void ObjectPool::DestroyAll(engine::SceneObject* prefab) {
  // Recycling first brings the spawned copies into the queue that is destroyed next.
  RecycleAll(prefab);
  DestroyPooled(prefab);
}

// Brings every pool back to its size in startupPools, after recalling all spawned copies so that
// they are counted too.
void ObjectPool::RevertToStartState() {
  RecycleAll();
  std::vector<ObjectRef> emptied;
  std::vector<ObjectRef> templates;
  templates.reserve(pooledObjects.size());
  // The templates are copied out because the loop below can change the map through CreatePool.
  for (const auto& [prefab, list] : pooledObjects) templates.push_back(prefab);
  for (const ObjectRef& prefab : templates) {
    int startSize = 0;
    for (const StartupPool& entry : startupPools) {
      // The first matching entry decides the size; a template that is not listed keeps 0.
      if (entry.prefab == prefab) {
        startSize = entry.size;
        break;
      }
    }
    std::deque<ObjectRef>& list = pooledObjects[prefab];
    // With a start size of 3, a queue of 5 loses its 2 front handles, and a queue of 1 gets 2 new
    // copies below.
    while (static_cast<int>(list.size()) > startSize) {
      const ObjectRef handle = list.front();
      list.pop_front();
      if (engine::SceneObject* object = handle.Get()) engine::Destroy(*object);
    }
    if (static_cast<int>(list.size()) < startSize) {
      CreatePool(prefab.Get(), startSize - static_cast<int>(list.size()), false);
    }
    if (startSize <= 0) emptied.push_back(prefab);
  }
  // Templates without a startup size lose their entry altogether, so the next Spawn of one creates
  // its pool anew.
  for (const ObjectRef& prefab : emptied) pooledObjects.erase(prefab);
}
