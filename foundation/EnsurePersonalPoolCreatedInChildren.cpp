/*
 * On entry, makes personal pools under the target that have not started yet create their startup
 * pools, then finishes, even without a target.
 */
#include "foundation/EnsurePersonalPoolCreatedInChildren.h"

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "foundation/PersonalObjectPool.h"

REFLECT_ACTION(EnsurePersonalPoolCreatedInChildren, engine::Action) { REFLECT_FIELD(Target); }

void EnsurePersonalPoolCreatedInChildren::Reset() { Target = engine::OwnerObject(); }

void EnsurePersonalPoolCreatedInChildren::OnEnter() {
  if (engine::SceneObject* target = FSMUtility::GetSafe(Target, *this)) {
    std::vector<engine::Ref<PersonalObjectPool>> pools;
    // Handles are gathered before any pool is created, so the loop below does not walk the
    // hierarchy while it changes, and a pool destroyed meanwhile is skipped as null.
    for (PersonalObjectPool* pool : target->GetAllInChildren<PersonalObjectPool>(true)) pools.emplace_back(pool);
    for (const engine::Ref<PersonalObjectPool>& handle : pools) {
      PersonalObjectPool* pool = handle.Get();
      if (pool != nullptr && !pool->HasStarted()) pool->CreateStartupPools();
    }
  }
  Finish();
}
