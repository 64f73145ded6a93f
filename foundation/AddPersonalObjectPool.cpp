/*
 * Turns the action's parameters into a pool request on the target in one of two ways chosen by
 * `SharePooledInScene`, and finishes even without a target.
 */
#include "foundation/AddPersonalObjectPool.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/Extensions.h"
#include "foundation/FSMUtility.h"
#include "foundation/PersonalObjectPool.h"

REFLECT_ACTION(AddPersonalObjectPool, engine::Action) {
  REFLECT_FIELD(Target);
  REFLECT_FIELD(Prefab);
  REFLECT_FIELD(Amount);
  REFLECT_FIELD(SharePooledInScene);
  REFLECT_FIELD(FinalCall);
}

void AddPersonalObjectPool::Reset() {
  Target = engine::OwnerObject();
  Prefab = engine::ObjectParam();
  Amount = engine::IntParam();
  SharePooledInScene = engine::BoolParam();
  FinalCall = engine::BoolParam();
}

void AddPersonalObjectPool::OnEnter() {
  if (engine::SceneObject* target = FSMUtility::GetSafe(Target, *this)) {
    if (!SharePooledInScene.Value()) {
      // Appends without looking for an equal entry, so entering twice with the same prefab lists
      // it twice. `FinalCall` is not read on this branch.
      PersonalObjectPool& pool = Extensions::AddComponentIfNotPresent<PersonalObjectPool>(*target);
      pool.startupPool.emplace_back(Amount.Value(), Prefab.Get(), false, false);
    } else {
      PersonalObjectPool::EnsurePooledInScene(*target, Prefab.Get(), Amount.Value(), FinalCall.Value(), false, false);
    }
  }
  Finish();
}
