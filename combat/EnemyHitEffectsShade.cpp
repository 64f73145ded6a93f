/*
 * Answers a hit with sounds, a blackened sprite, spawned flashes, flung pieces and three randomly
 * shaped slashes. Spawned effects start from the creature's position plus effectOrigin, and the
 * cardinal direction of the hit turns them. The didFireThisFrame flag, set at the end and cleared
 * by OnFrame, drops hits in between.
 */
#include "combat/EnemyHitEffectsShade.h"

#include "combat/DirectionUtils.h"
#include "combat/HitEffectKit.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "presentation/SpriteFlash.h"
#include "engine/reflect/Messages.h"
#include "engine/sprites/ToolkitSprite.h"

REFLECT_TYPE(EnemyHitEffectsShade, engine::Component) {
  REFLECT_FIELD(effectOrigin);
  REFLECT_FIELD(audioPlayerPrefab);
  REFLECT_FIELD(vantryShadeStartled);
  REFLECT_FIELD(heroDamage);
  REFLECT_FIELD(hitFlashBlack);
  REFLECT_FIELD(hitShade);
  REFLECT_FIELD(slashEffectGhostDark1);
  REFLECT_FIELD(slashEffectGhostDark2);
  REFLECT_FIELD(slashEffectShade);
  REFLECT_FIELD_NOSAVE(sprite);
  REFLECT_FIELD_NOSAVE(didFireThisFrame);
  REFLECT_METHOD(RecieveHitEffect);
}

void EnemyHitEffectsShade::OnCreate() { sprite = engine::Ref<engine::ToolkitSprite>(Object().Get<engine::ToolkitSprite>()); }

void EnemyHitEffectsShade::OnFrame() { didFireThisFrame = false; }

void EnemyHitEffectsShade::RecieveHitEffect(float attackDirection) {
  if (didFireThisFrame) return;
  hiteffects::SendDamageFlash(Object());
  const engine::Vec3 position = Transform().Position();
  vantryShadeStartled.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), position);
  heroDamage.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), position);
  // Black must be set before the message, since the message starts the return to the neutral
  // colour; the other way round, black would be written over it.
  if (engine::ToolkitSprite* s = sprite.Get()) s->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
  engine::Message(Object(), "ColorReturnNeutral");
  const engine::Vec3 at = position + effectOrigin;
  hiteffects::Spawn(hitFlashBlack, at);
  const int direction = DirectionUtils::GetCardinalDirection(attackDirection);
  if (engine::SceneObject* shade = hiteffects::Spawn(hitShade, at)) {
    engine::Vec3 turn(0.0f, 90.0f, 0.0f);
    // Up and Down share one rotation here, while Left turns the effect the opposite way about y
    // from the right-hand default.
    if (direction == DirectionUtils::Up || direction == DirectionUtils::Down) turn = engine::Vec3(-90.0f, 90.0f, 0.0f);
    if (direction == DirectionUtils::Left) turn = engine::Vec3(0.0f, -90.0f, 0.0f);
    shade->Transform().SetEuler(turn);
  }
  hiteffects::FlingSlashPieces(slashEffectGhostDark1, Transform(), effectOrigin, direction, 20.0f, 35.0f);
  hiteffects::FlingSlashPieces(slashEffectGhostDark2, Transform(), effectOrigin, direction, 20.0f, 35.0f);
  // The defaults fan the slashes 30 degrees to either side of zero for a hit to the right. Up
  // centres the fan on 90 degrees and Down on -90. Left keeps the angles and mirrors the slash
  // with a negative x scale instead.
  float scaleMin = 1.0f;
  float scaleMax = 1.75f;
  float angleMin = -30.0f;
  float angleMax = 30.0f;
  if (direction == DirectionUtils::Up) {
    angleMin = 60.0f;
    angleMax = 120.0f;
  } else if (direction == DirectionUtils::Left) {
    scaleMin = -1.0f;
    scaleMax = -1.75f;
  } else if (direction == DirectionUtils::Down) {
    angleMin = -60.0f;
    angleMax = -120.0f;
  }
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* slash = hiteffects::Spawn(slashEffectShade, at);
    // A failed spawn skips that slash alone. The others still roll their own length and angle, so
    // the three differ.
    if (slash == nullptr) continue;
    engine::Vec3 scale = slash->Transform().LocalScale();
    // The x scale is replaced, not multiplied, so the object's earlier x scale has no influence; y
    // and z stay as they were.
    scale.x = engine::Random::Float(scaleMin, scaleMax);
    slash->Transform().SetLocalScale(scale);
    hiteffects::SetZAngle(slash, engine::Random::Float(angleMin, angleMax));
  }
  didFireThisFrame = true;
}
