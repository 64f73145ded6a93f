/*
 * State-machine step that collects the EnemyDeathEffects in the target's hierarchy and calls
 * PreInstantiate on each in the same OnEnter; an unresolved target is skipped and the step still
 * finishes.
 */
#include "combat/PreSpawnCorpsesInChildren.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

#include "combat/EnemyDeathEffects.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(PreSpawnCorpsesInChildren, engine::Action) { REFLECT_FIELD(target); }

void PreSpawnCorpsesInChildren::Reset() { target = engine::OwnerObject(); }

void PreSpawnCorpsesInChildren::OnEnter() {
  if (engine::SceneObject* object = FSMUtility::GetSafe(target, *this)) {
    for (EnemyDeathEffects* effects : object->GetAllInChildren<EnemyDeathEffects>(true)) effects->PreInstantiate();
  }
  Finish();
}
