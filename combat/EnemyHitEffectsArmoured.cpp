/*
 * Plays the armour's answer to a hit and then sets didFireThisFrame, which drops later hits until
 * OnFrame clears it. The flash component is looked up once in OnCreate and may be absent. The
 * cardinal direction of the hit selects both the dust's rotation and the event's name.
 */
#include "combat/EnemyHitEffectsArmoured.h"

#include "combat/DirectionUtils.h"
#include "combat/HitEffectKit.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "presentation/SpriteFlash.h"

REFLECT_TYPE(EnemyHitEffectsArmoured, engine::Component) {
  REFLECT_FIELD(effectOrigin);
  REFLECT_FIELD(audioPlayerPrefab);
  REFLECT_FIELD(enemyDamage);
  REFLECT_FIELD(dustHit);
  REFLECT_FIELD(armourHit);
  REFLECT_FIELD_NOSAVE(spriteFlash);
  REFLECT_FIELD_NOSAVE(didFireThisFrame);
  REFLECT_METHOD(RecieveHitEffect);
}

void EnemyHitEffectsArmoured::OnCreate() { spriteFlash = engine::Ref<SpriteFlash>(Object().Get<SpriteFlash>()); }

void EnemyHitEffectsArmoured::OnFrame() { didFireThisFrame = false; }

void EnemyHitEffectsArmoured::RecieveHitEffect(float attackDirection) {
  if (didFireThisFrame) return;
  const engine::Vec3 position = Transform().Position();
  enemyDamage.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), position);
  if (SpriteFlash* flash = spriteFlash.Get()) flash->flashArmoured();
  engine::SceneObject* dust = hiteffects::Spawn(dustHit, position + effectOrigin);
  // The dust gets a fixed world depth, whatever the z of the creature or of effectOrigin.
  hiteffects::SetWorldZ(dust, -0.01f);
  // These starting values serve the right side and whatever direction has no case below. A Left
  // hit, for example, replaces them with (0, 90, 270) and "ARMOUR HIT L".
  engine::Vec3 turn(180.0f, 90.0f, 270.0f);
  const char* eventName = "ARMOUR HIT R";
  switch (DirectionUtils::GetCardinalDirection(attackDirection)) {
    case DirectionUtils::Up:
      turn = engine::Vec3(270.0f, 90.0f, 270.0f);
      eventName = "ARMOUR HIT U";
      break;
    case DirectionUtils::Left:
      turn = engine::Vec3(0.0f, 90.0f, 270.0f);
      eventName = "ARMOUR HIT L";
      break;
    case DirectionUtils::Down:
      turn = engine::Vec3(-72.5f, -180.0f, -180.0f);
      eventName = "ARMOUR HIT D";
      break;
    default:
      break;
  }
  if (dust != nullptr) dust->Transform().SetEuler(turn);
  // The event goes to the armour object and does not depend on the dust having been spawned.
  if (engine::SceneObject* armour = armourHit.Get()) FSMUtility::SendEventToGameObject(armour, eventName);
  didFireThisFrame = true;
}
