/*
 * Answers a hit with a damage flash message, sound, sprite flash, a turned particle and two
 * batches of slash pieces. The hit direction is reduced to a cardinal one once, and both particle
 * and pieces use that result. The didFireThisFrame flag, set at the end and cleared by OnFrame,
 * drops hits in between.
 */
#include "combat/EnemyHitEffectsGhost.h"

#include "combat/DirectionUtils.h"
#include "combat/HitEffectKit.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "presentation/SpriteFlash.h"

REFLECT_TYPE(EnemyHitEffectsGhost, engine::Component) {
  REFLECT_FIELD(effectOrigin);
  REFLECT_FIELD(audioPlayerPrefab);
  REFLECT_FIELD(enemyDamage);
  REFLECT_FIELD(ghostHitPt);
  REFLECT_FIELD(slashEffectGhost1);
  REFLECT_FIELD(slashEffectGhost2);
  REFLECT_FIELD_NOSAVE(spriteFlash);
  REFLECT_FIELD_NOSAVE(didFireThisFrame);
  REFLECT_METHOD(RecieveHitEffect);
}

void EnemyHitEffectsGhost::OnCreate() { spriteFlash = engine::Ref<SpriteFlash>(Object().Get<SpriteFlash>()); }

void EnemyHitEffectsGhost::OnFrame() { didFireThisFrame = false; }

void EnemyHitEffectsGhost::RecieveHitEffect(float attackDirection) {
  if (didFireThisFrame) return;
  hiteffects::SendDamageFlash(Object());
  const engine::Vec3 position = Transform().Position();
  enemyDamage.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), position);
  if (SpriteFlash* flash = spriteFlash.Get()) flash->flashFocusHeal();
  const int direction = DirectionUtils::GetCardinalDirection(attackDirection);
  // The starting angle stays for a hit to the right. The tests exclude one another, so at most one
  // replaces it: a Left hit gives 160 degrees, a Down hit -110.
  float angle = -22.5f;
  if (direction == DirectionUtils::Up) angle = 70.0f;
  if (direction == DirectionUtils::Left) angle = 160.0f;
  if (direction == DirectionUtils::Down) angle = -110.0f;
  hiteffects::SetZAngle(hiteffects::Spawn(ghostHitPt, position + effectOrigin), angle);
  // Both batches share speeds from 20 to 35 and take the cardinal direction, not the particle's
  // angle.
  hiteffects::FlingSlashPieces(slashEffectGhost1, Transform(), effectOrigin, direction, 20.0f, 35.0f);
  hiteffects::FlingSlashPieces(slashEffectGhost2, Transform(), effectOrigin, direction, 20.0f, 35.0f);
  didFireThisFrame = true;
}
