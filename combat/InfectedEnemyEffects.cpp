/*
 * Answers a hit with flash, sound, blood and puff. RecieveHitEffect raises `didFireThisFrame` when
 * it is done and OnFrame lowers it, so further hits before the next OnFrame add nothing.
 */
#include "combat/InfectedEnemyEffects.h"

#include "combat/DirectionUtils.h"
#include "combat/HitEffectKit.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "presentation/SpriteFlash.h"
#include "world/props/GlobalPrefabDefaults.h"

REFLECT_TYPE(InfectedEnemyEffects, engine::Component) {
  REFLECT_FIELD_NOSAVE(spriteFlash);
  REFLECT_FIELD(effectOrigin);
  REFLECT_FIELD(impactAudio);
  REFLECT_FIELD(audioSourcePrefab);
  REFLECT_FIELD(hitFlashOrangePrefab);
  REFLECT_FIELD(spatterOrangePrefab);
  REFLECT_FIELD(hitPuffPrefab);
  REFLECT_FIELD(noBlood);
  REFLECT_FIELD_NOSAVE(didFireThisFrame);
  REFLECT_METHOD(Reset);
  REFLECT_METHOD(RecieveHitEffect);
}

namespace {

struct Burst {
  int16_t countMin, countMax;
  float speedMin, speedMax, angleMin, angleMax;
};

// Without a GlobalPrefabDefaults instance the blood is left out and the other effects still play.
void Bleed(engine::Vec3 at, const Burst& b) {
  if (GlobalPrefabDefaults* defaults = GlobalPrefabDefaults::Instance()) {
    defaults->SpawnBlood(at, b.countMin, b.countMax, b.speedMin, b.speedMax, b.angleMin, b.angleMax);
  }
}

}  // namespace

void InfectedEnemyEffects::Reset() { impactAudio.Reset(); }

void InfectedEnemyEffects::OnCreate() { spriteFlash = engine::Ref<SpriteFlash>(Object().Get<SpriteFlash>()); }

void InfectedEnemyEffects::OnFrame() { didFireThisFrame = false; }

void InfectedEnemyEffects::RecieveHitEffect(float attackDirection) {
  if (didFireThisFrame) return;
  if (SpriteFlash* flash = spriteFlash.Get()) flash->flashInfected();
  hiteffects::SendDamageFlash(Object());
  const engine::Vec3 position = Transform().Position();
  impactAudio.SpawnAndPlayOneShot(audioSourcePrefab.Get(), position);
  // PointToWorld applies the object's rotation and scale to `effectOrigin`; the blood further down
  // adds the same offset along world axes.
  hiteffects::Spawn(hitFlashOrangePrefab, Transform().PointToWorld(effectOrigin));
  const int direction = DirectionUtils::GetCardinalDirection(attackDirection);
  if (!noBlood) {
    const engine::Vec3 at = position + effectOrigin;
    switch (direction) {
      case DirectionUtils::Right:
        // A hit to the right throws a small burst at 120 to 150 degrees and a larger one at 30 to
        // 60. Left swaps the two ranges, which mirrors them: 180 - 150 = 30 and 180 - 120 = 60.
        Bleed(at, {3, 4, 10, 15, 120, 150});
        Bleed(at, {8, 15, 10, 25, 30, 60});
        break;
      case DirectionUtils::Up:
        Bleed(at, {8, 10, 20, 30, 80, 100});
        break;
      case DirectionUtils::Left:
        Bleed(at, {3, 4, 10, 15, 30, 60});
        Bleed(at, {8, 10, 15, 25, 120, 150});
        break;
      default:
        Bleed(at, {4, 5, 15, 25, 140, 180});
        // 360 to 400 is the same arc as 0 to 40, written so that the minimum stays below the
        // maximum.
        Bleed(at, {4, 5, 15, 25, 360, 400});
        break;
    }
  }
  // Starts with the angles for a hit to the right; at most one of the tests below replaces them,
  // since `direction` has a single value.
  engine::Vec3 puff(0.0f, 90.0f, 270.0f);
  if (direction == DirectionUtils::Up) puff = engine::Vec3(270.0f, 90.0f, 270.0f);
  if (direction == DirectionUtils::Left) puff = engine::Vec3(180.0f, 90.0f, 270.0f);
  if (direction == DirectionUtils::Down) puff = engine::Vec3(-72.5f, -180.0f, -180.0f);
  hiteffects::Spawn(hitPuffPrefab, position, engine::Quat::Euler(puff));
  didFireThisFrame = true;
}
