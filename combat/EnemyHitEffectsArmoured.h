#pragma once

#include "combat/IHitEffectReciever.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "presentation/audio/AudioEvent.h"

namespace engine {
class SceneObject;
class SoundSource;
}  // namespace engine
class SpriteFlash;

// The hit effects of armoured creatures: a sound, the armour flash, a dust puff and an
// "ARMOUR HIT" event by side for the armour object's machines. One set per frame.
class EnemyHitEffectsArmoured final : public engine::Component, public IHitEffectReciever {
 public:
  engine::Vec3 effectOrigin;
  engine::Ref<engine::SoundSource> audioPlayerPrefab;
  AudioEvent enemyDamage;
  engine::Ref<engine::SceneObject> dustHit;
  // Its own machines hear the side that was struck.
  engine::Ref<engine::SceneObject> armourHit;
  engine::Ref<SpriteFlash> spriteFlash;
  bool didFireThisFrame = false;

  void RecieveHitEffect(float attackDirection) override;

  void OnCreate() override;
  void OnFrame() override;
};
