/*
 * Keeps a list of templates, has ObjectPool park instances of them, and takes those instances away
 * when the game manager raises DestroyPersonalPools. OnAwake tidies the list and OnStartInit then
 * makes the instances; flags keep both from running twice when other code calls them early.
 * SpawnedCount on an entry records what was already requested, so CreateStartupPools can be
 * repeated after entries are added. The static functions let other code list templates at run time
 * and trigger that repeat.
 */
#include "foundation/PersonalObjectPool.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "foundation/Extensions.h"
#include "foundation/ObjectPool.h"

REFLECT_TYPE(PersonalObjectPool, engine::Component) {
  REFLECT_FIELD(startupPool);
  REFLECT_METHOD(CreateStartupPools);
  REFLECT_METHOD(DestroyMyPooledObjects);
}

void PersonalObjectPool::OnCreate() { OnAwake(); }

void PersonalObjectPool::OnStart() { OnStartInit(); }

void PersonalObjectPool::OnEnable() { RegisterDestroy(); }

bool PersonalObjectPool::OnAwake() {
  if (hasAwaken) return false;
  hasAwaken = true;
  // Goes from the back so that erasing an entry does not shift those still to be visited.
  for (size_t i = startupPool.size(); i-- > 0;) {
    if (!startupPool[i].prefab) startupPool.erase(startupPool.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return true;
}

bool PersonalObjectPool::OnStartInit() {
  // CreateIfRequired can force this before OnCreate has run, so the list is tidied first.
  OnAwake();
  if (hasStarted) return false;
  hasStarted = true;
  CreateStartupPools();
  // Set only after the instances exist. An EnsurePooledInScene call made while they are being
  // created therefore just adds its entry, which the running loop in CreateStartupPools still
  // reaches.
  startFinished = true;
  return true;
}

void PersonalObjectPool::CreateStartupPools() {
  createdStartupPools = true;
  if (startupPool.empty()) return;
  // Cleared before the loop so that an entry added during it raises the flag again.
  poolsAdded = false;
  // By index: making instances may run set-up steps that add entries to this list.
  for (size_t i = 0; i < startupPool.size(); ++i) {
    // With size 5 and SpawnedCount 3, two more are made; the next call finds 0 missing and skips
    // the entry.
    const int missing = startupPool[i].size - startupPool[i].SpawnedCount;
    if (missing <= 0) continue;
    const engine::Ref<engine::SceneObject> prefab = startupPool[i].prefab;
    const bool initialise = startupPool[i].initialiseSpawnedObjects;
    // Recorded before CreatePool, so a nested call during creation does not request the same
    // instances again.
    startupPool[i].SpawnedCount = startupPool[i].size;
    CreatePool(prefab.Get(), missing, initialise);
  }
  RegisterDestroy();
}

void PersonalObjectPool::CreatePool(engine::SceneObject* prefab, int initialPoolSize, bool initialiseSpawnedObjects) {
  if (initialPoolSize > 0) ObjectPool::CreatePool(prefab, initialPoolSize, initialiseSpawnedObjects);
}

void PersonalObjectPool::DestroyMyPooledObjects() {
  if (createdStartupPools) {
    createdStartupPools = false;
    // Works on a copy, so the loop stays valid if destroying instances changes startupPool.
    const std::vector<StartupPool> entries = startupPool;
    for (const StartupPool& entry : entries) {
      if (engine::SceneObject* prefab = entry.prefab.Get()) ObjectPool::DestroyPooled(prefab, entry.size);
    }
  }
  UnregisterDestroy();
}

void PersonalObjectPool::RegisterDestroy() {
  if (registeredDestroy) return;
  registeredDestroy = true;
  GameManager* manager = GameManager::instance();
  gm = manager;
  // Without a game manager no room change will come to destroy the instances; the flag still
  // holds, so later enables neither look for one again nor repeat its error.
  if (manager != nullptr) {
    destroyToken_ = manager->DestroyPersonalPools.Add(*this, [this] { DestroyMyPooledObjects(); });
  }
}

void PersonalObjectPool::UnregisterDestroy() {
  if (!registeredDestroy) return;
  registeredDestroy = false;
  if (GameManager* manager = gm.Get()) manager->DestroyPersonalPools.Remove(destroyToken_);
}

void PersonalObjectPool::EnsurePooledInScene(engine::SceneObject& ownerObj, engine::SceneObject* prefab, int poolAmount,
                                             bool finished, bool initialiseSpawned, bool shared) {
  (void)shared;
  // Parked instances reduce the new entry: 10 wanted with 4 parked lists 6, and 12 parked lists 0,
  // which creation skips.
  const int parked = ObjectPool::CountPooled(prefab);
  PersonalObjectPool& pool = Extensions::AddComponentIfNotPresent<PersonalObjectPool>(ownerObj);
  pool.OnAwake();
  const bool listed = std::any_of(pool.startupPool.begin(), pool.startupPool.end(),
                                  [prefab](const StartupPool& entry) { return entry.prefab == prefab; });
  if (!listed) {
    pool.startupPool.emplace_back(std::max(poolAmount - parked, 0), prefab, initialiseSpawned, false);
    pool.poolsAdded = true;
  }
  // Before the start has finished, the entry simply waits for OnStartInit.
  if (finished && pool.startFinished) pool.CreateStartupPools();
}

void PersonalObjectPool::EnsurePooledInSceneFinished(engine::SceneObject& ownerObj) {
  if (PersonalObjectPool* pool = ownerObj.Get<PersonalObjectPool>()) pool->CreateStartupPools();
}

void PersonalObjectPool::CreateIfRequired(engine::SceneObject& gameObject, bool forced) {
  PersonalObjectPool* pool = gameObject.Get<PersonalObjectPool>();
  if (pool == nullptr || !pool->poolsAdded) return;
  if (pool->HasStarted()) pool->CreateStartupPools();
  else if (forced) pool->OnStartInit();
}
