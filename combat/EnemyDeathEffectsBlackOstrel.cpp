/*
 * Plays the burst around an origin read once, so that puff and wave share a point, while EmitSound
 * uses the object's own position.
 */
#include "combat/EnemyDeathEffectsBlackOstrel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

#include "combat/HitEffectKit.h"
#include "foundation/FlingUtils.h"
#include "presentation/SpriteFlash.h"

REFLECT_TYPE(EnemyDeathEffectsBlackOstrel, EnemyDeathEffects) {}

void EnemyDeathEffectsBlackOstrel::EmitEffects() {
  // Without a corpse flash the rest of the burst still plays.
  if (SpriteFlash* flash = CorpseFlash()) flash->flashFocusHeal();
  const engine::Vec3 at = Origin();
  hiteffects::Spawn(deathPuffLargePrefab, at);
  EmitSound();
  ShakeCameraIfVisible("AverageShake");
  hiteffects::MakeWave(deathWaveInfectedPrefab, at);
}
