#include "combat/EnemyDeathEffectsDung.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"

#include "combat/HitEffectKit.h"
#include "foundation/FlingUtils.h"
#include "presentation/SpriteFlash.h"

REFLECT_TYPE(EnemyDeathEffectsDung, EnemyDeathEffects) { REFLECT_FIELD(deathPuffDung); }

namespace {

// A wave made (not pooled) at the origin, twice the usual size.
void MakeWave(const engine::Ref<engine::SceneObject>& prefab, engine::Vec3 at) {
  if (const engine::SceneObject* wave = prefab.Get()) {
    engine::SceneObject& made = engine::Instantiate(*wave, nullptr, at, engine::Quat::Identity());
    made.Transform().SetLocalScale(engine::Vec3(2.0f, 2.0f, 2.0f));
  }
}

}  // namespace

void EnemyDeathEffectsDung::EmitEffects() {
  if (SpriteFlash* flash = CorpseFlash()) flash->flashDung();
  const engine::Vec3 at = Origin();
  hiteffects::Spawn(deathPuffDung, at);
  EmitSound();
  ShakeCameraIfVisible("AverageShake");
  MakeWave(deathWaveInfectedPrefab, at);
  Freeze();
}
