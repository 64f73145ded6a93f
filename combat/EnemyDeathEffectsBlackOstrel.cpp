#include "combat/EnemyDeathEffectsBlackOstrel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"

#include "combat/HitEffectKit.h"
#include "foundation/FlingUtils.h"
#include "presentation/SpriteFlash.h"

REFLECT_TYPE(EnemyDeathEffectsBlackOstrel, EnemyDeathEffects) {}

namespace {

// A wave made (not pooled) at the origin, twice the usual size.
void MakeWave(const engine::Ref<engine::SceneObject>& prefab, engine::Vec3 at) {
  if (const engine::SceneObject* wave = prefab.Get()) {
    engine::SceneObject& made = engine::Instantiate(*wave, nullptr, at, engine::Quat::Identity());
    made.Transform().SetLocalScale(engine::Vec3(2.0f, 2.0f, 2.0f));
  }
}

}  // namespace

void EnemyDeathEffectsBlackOstrel::EmitEffects() {
  if (SpriteFlash* flash = CorpseFlash()) flash->flashFocusHeal();
  const engine::Vec3 at = Origin();
  hiteffects::Spawn(deathPuffLargePrefab, at);
  EmitSound();
  ShakeCameraIfVisible("AverageShake");
  MakeWave(deathWaveInfectedPrefab, at);
}
