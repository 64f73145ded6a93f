/*
 * Starts flash, puff, sounds, shake and wave, with puff and wave at one origin, and calls the
 * freeze last.
 */
#include "combat/EnemyDeathEffectsDung.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

#include "combat/HitEffectKit.h"
#include "foundation/FlingUtils.h"
#include "presentation/SpriteFlash.h"

REFLECT_TYPE(EnemyDeathEffectsDung, EnemyDeathEffects) { REFLECT_FIELD(deathPuffDung); }

void EnemyDeathEffectsDung::EmitEffects() {
  // A corpse without a flash skips just this step.
  if (SpriteFlash* flash = CorpseFlash()) flash->flashDung();
  const engine::Vec3 at = Origin();
  hiteffects::Spawn(deathPuffDung, at);
  EmitSound();
  ShakeCameraIfVisible("AverageShake");
  hiteffects::MakeWave(deathWaveInfectedPrefab, at);
  Freeze();
}
