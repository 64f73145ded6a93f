/*
 * Answers a hit with a damage flash message, sound, sprite flash and two spawned effects. A hit is
 * dropped while didFireThisFrame is set; the method sets it at its end and OnFrame clears it.
 * OnCreate caches the sprite flash, so one added to the object later is not picked up.
 */
#include "combat/EnemyHitEffectsBlackOstrel.h"

#include "combat/DirectionUtils.h"
#include "combat/HitEffectKit.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "presentation/SpriteFlash.h"

REFLECT_TYPE(EnemyHitEffectsBlackOstrel, engine::Component) {
  REFLECT_FIELD(effectOrigin);
  REFLECT_FIELD(audioPlayerPrefab);
  REFLECT_FIELD(enemyDamage);
  REFLECT_FIELD(hitFlashOrange);
  REFLECT_FIELD(hitPuffLarge);
  REFLECT_FIELD_NOSAVE(spriteFlash);
  REFLECT_FIELD_NOSAVE(didFireThisFrame);
  REFLECT_METHOD(RecieveHitEffect);
}

void EnemyHitEffectsBlackOstrel::OnCreate() { spriteFlash = engine::Ref<SpriteFlash>(Object().Get<SpriteFlash>()); }

void EnemyHitEffectsBlackOstrel::OnFrame() { didFireThisFrame = false; }

void EnemyHitEffectsBlackOstrel::RecieveHitEffect(float attackDirection) {
  if (didFireThisFrame) return;
  hiteffects::SendDamageFlash(Object());
  const engine::Vec3 position = Transform().Position();
  enemyDamage.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), position);
  if (SpriteFlash* flash = spriteFlash.Get()) flash->flashInfected();
  hiteffects::Spawn(hitFlashOrange, position + effectOrigin);
  // Flash and puff share the same offset point, but just the puff is turned. If no puff was
  // spawned, the hit still counts as fired.
  if (engine::SceneObject* puff = hiteffects::Spawn(hitPuffLarge, position + effectOrigin)) {
    // The starting rotation covers the right side and other values without a case. Left differs
    // from it in x alone, 180 instead of 0.
    engine::Vec3 turn(0.0f, 90.0f, 270.0f);
    switch (DirectionUtils::GetCardinalDirection(attackDirection)) {
      case DirectionUtils::Up: turn = engine::Vec3(270.0f, 90.0f, 270.0f); break;
      case DirectionUtils::Left: turn = engine::Vec3(180.0f, 90.0f, 270.0f); break;
      case DirectionUtils::Down: turn = engine::Vec3(-72.5f, -180.0f, -180.0f); break;
      default: break;
    }
    puff->Transform().SetEuler(turn);
  }
  didFireThisFrame = true;
}
