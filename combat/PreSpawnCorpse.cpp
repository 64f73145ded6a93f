/*
 * State-machine step that calls PreInstantiate on the target's EnemyDeathEffects, when one is
 * found, and finishes at once either way.
 */
#include "combat/PreSpawnCorpse.h"

#include "engine/reflect/Reflect.h"

#include "combat/EnemyDeathEffects.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(PreSpawnCorpse, engine::Action) { REFLECT_FIELD(target); }

void PreSpawnCorpse::Reset() { target = engine::OwnerObject(); }

void PreSpawnCorpse::OnEnter() {
  if (EnemyDeathEffects* effects = FSMUtility::GetSafe<EnemyDeathEffects>(target, *this)) {
    effects->PreInstantiate();
  }
  Finish();
}
