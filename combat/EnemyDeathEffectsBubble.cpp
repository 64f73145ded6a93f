/*
 * Flashes the corpse, shakes the camera, freezes and then places the pop at the effect origin.
 */
#include "combat/EnemyDeathEffectsBubble.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"

#include "combat/HitEffectKit.h"
#include "foundation/FlingUtils.h"
#include "presentation/SpriteFlash.h"

REFLECT_TYPE(EnemyDeathEffectsBubble, EnemyDeathEffects) { REFLECT_FIELD(bubblePopPrefab); }

void EnemyDeathEffectsBubble::EmitEffects() {
  if (SpriteFlash* flash = CorpseFlash()) flash->flashFocusHeal();
  ShakeCameraIfVisible("EnemyKillShake");
  Freeze();
  // The pop is optional: with no prefab set, the flash, shake and freeze have still taken place.
  if (const engine::SceneObject* pop = bubblePopPrefab.Get()) {
    engine::Instantiate(*pop, nullptr, Origin(), engine::Quat::Identity());
  }
}
