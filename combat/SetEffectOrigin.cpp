/*
 * On entry, overwrites the effect offset held by the target's EnemyDeathEffects; a default value
 * is written too, and without the component the action just finishes.
 */
#include "combat/SetEffectOrigin.h"

#include "engine/reflect/Reflect.h"

#include "combat/EnemyDeathEffects.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SetEffectOrigin, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(effectOrigin);
}

void SetEffectOrigin::Reset() {
  target = engine::OwnerObject();
  effectOrigin = engine::Vec3Param();
}

void SetEffectOrigin::OnEnter() {
  if (EnemyDeathEffects* effects = FSMUtility::GetSafe<EnemyDeathEffects>(target, *this)) {
    effects->effectOrigin = effectOrigin.Value();
  }
  Finish();
}
