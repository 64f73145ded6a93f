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

// The hit effects of the ordinary infected enemies: the infected flash, a sound, the orange
// hit flash, orange blood and a puff, turned by the hit's direction. One set per frame.
class InfectedEnemyEffects final : public engine::Component, public IHitEffectReciever {
 public:
  engine::Ref<SpriteFlash> spriteFlash;
  engine::Vec3 effectOrigin;
  AudioEvent impactAudio;
  engine::Ref<engine::SoundSource> audioSourcePrefab;
  engine::Ref<engine::SceneObject> hitFlashOrangePrefab;
  // Kept for the scene data.
  engine::Ref<engine::SceneObject> spatterOrangePrefab;
  engine::Ref<engine::SceneObject> hitPuffPrefab;
  // Leaves out only the blood.
  bool noBlood = false;
  bool didFireThisFrame = false;

  // The authoring defaults of the sound.
  void Reset();
  void RecieveHitEffect(float attackDirection) override;

  void OnCreate() override;
  void OnFrame() override;
};
