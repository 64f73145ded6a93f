#pragma once

#include "combat/IHitEffectReciever.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "presentation/audio/AudioEvent.h"

namespace engine {
class SceneObject;
class SoundSource;
class ToolkitSprite;
}  // namespace engine
class SpriteFlash;

// The hit effects of the black ostrels: the infected flash, a sound, an orange hit flash and a
// large puff turned by the hit's direction. One set per frame.
class EnemyHitEffectsBlackOstrel final : public engine::Component, public IHitEffectReciever {
 public:
  engine::Vec3 effectOrigin;
  engine::Ref<engine::SoundSource> audioPlayerPrefab;
  AudioEvent enemyDamage;
  engine::Ref<engine::SceneObject> hitFlashOrange;
  engine::Ref<engine::SceneObject> hitPuffLarge;
  engine::Ref<SpriteFlash> spriteFlash;
  bool didFireThisFrame = false;

  void RecieveHitEffect(float attackDirection) override;

  void OnCreate() override;
  void OnFrame() override;
};
