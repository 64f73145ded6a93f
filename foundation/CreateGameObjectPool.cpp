/*
 * Fills the global pool for one prefab on entry; without a prefab it just finishes.
 */
#include "foundation/CreateGameObjectPool.h"

#include "engine/reflect/Reflect.h"
#include "foundation/ObjectPool.h"

REFLECT_ACTION(CreateGameObjectPool, engine::Action) {
  REFLECT_FIELD(prefab);
  REFLECT_FIELD(amount);
  REFLECT_FIELD(useExisting);
}

void CreateGameObjectPool::Reset() {
  prefab = engine::ObjectParam();
  amount = engine::IntParam();
  useExisting = true;
}

void CreateGameObjectPool::OnEnter() {
  if (engine::SceneObject* target = prefab.Get()) {
    int n = amount.Value();
    // For an amount of 10 with 4 parked, 6 are requested; with 12 parked the result is -2 and
    // nothing is created.
    if (useExisting.Value()) n -= ObjectPool::CountPooled(target);
    if (n > 0) ObjectPool::CreatePool(target, n, false);
  }
  Finish();
}
