/*
 * Flashes the corpse if it can and turns off the doKillFreeze flag, which RecieveDeathEvent tests
 * before it freezes the moment.
 */
#include "combat/EnemyDeathEffectsNoEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"

#include "combat/HitEffectKit.h"
#include "foundation/FlingUtils.h"
#include "presentation/SpriteFlash.h"

REFLECT_TYPE(EnemyDeathEffectsNoEffect, EnemyDeathEffects) {}

void EnemyDeathEffectsNoEffect::EmitEffects() {
  if (SpriteFlash* flash = CorpseFlash()) flash->flashFocusHeal();
  doKillFreeze = false;
}
