/*
 * On entry, overwrites the corpse offset held by the target's EnemyDeathEffects; the value is
 * written even if left at its default.
 */
#include "combat/SetCorpseSpawnPoint.h"

#include "engine/reflect/Reflect.h"

#include "combat/EnemyDeathEffects.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SetCorpseSpawnPoint, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(spawnPoint);
}

void SetCorpseSpawnPoint::Reset() {
  target = engine::OwnerObject();
  spawnPoint = engine::Vec3Param();
}

void SetCorpseSpawnPoint::OnEnter() {
  if (EnemyDeathEffects* effects = FSMUtility::GetSafe<EnemyDeathEffects>(target, *this)) {
    effects->corpseSpawnPoint = spawnPoint.Value();
  }
  // Reached without the component too, so the state is not held up.
  Finish();
}
