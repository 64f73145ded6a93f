/*
 * Builds the death from a flash, a particle, two batches of flung pieces, the sounds, a shake and
 * a wave, with particle and wave placed at one origin.
 */
#include "combat/EnemyDeathEffectsUninfected.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"

#include "combat/HitEffectKit.h"
#include "foundation/FlingUtils.h"
#include "presentation/SpriteFlash.h"

REFLECT_TYPE(EnemyDeathEffectsUninfected, EnemyDeathEffects) {
  REFLECT_FIELD(uninfectedDeathPt);
  REFLECT_FIELD(slashEffectGhost1);
  REFLECT_FIELD(slashEffectGhost2);
  REFLECT_FIELD(whiteWave);
}

void EnemyDeathEffectsUninfected::EmitEffects() {
  if (SpriteFlash* flash = CorpseFlash()) flash->flashFocusHeal();
  const engine::Vec3 at = Origin();
  hiteffects::Spawn(uninfectedDeathPt, at);
  // One config serves both batches. The first has equal bounds and so asks for exactly 8 pieces,
  // at speeds from 2 to 35 over the full circle.
  FlingUtils::Config ghosts;
  ghosts.Prefab = slashEffectGhost1;
  ghosts.SpeedMin = 2.0f;
  ghosts.SpeedMax = 35.0f;
  ghosts.AngleMin = 0.0f;
  ghosts.AngleMax = 360.0f;
  ghosts.AmountMin = 8;
  ghosts.AmountMax = 8;
  FlingUtils::SpawnAndFling(ghosts, &Transform(), effectOrigin);
  // Speeds and angles carry over from the first batch; the prefab and the amounts, now 2 to 3,
  // change.
  ghosts.Prefab = slashEffectGhost2;
  ghosts.AmountMin = 2;
  ghosts.AmountMax = 3;
  FlingUtils::SpawnAndFling(ghosts, &Transform(), effectOrigin);
  EmitSound();
  ShakeCameraIfVisible("EnemyKillShake");
  if (const engine::SceneObject* wave = whiteWave.Get()) {
    engine::Instantiate(*wave, nullptr, at, engine::Quat::Identity());
  }
}
