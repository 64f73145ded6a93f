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

// The hit effects of the shade: two sounds, the sprite turned black until its colour tween
// brings it back, dark flashes and slashes along the hit. One set per frame.
class EnemyHitEffectsShade final : public engine::Component, public IHitEffectReciever {
 public:
  engine::Vec3 effectOrigin;
  engine::Ref<engine::SoundSource> audioPlayerPrefab;
  AudioEvent vantryShadeStartled;
  AudioEvent heroDamage;
  engine::Ref<engine::SceneObject> hitFlashBlack;
  engine::Ref<engine::SceneObject> hitShade;
  engine::Ref<engine::SceneObject> slashEffectGhostDark1;
  engine::Ref<engine::SceneObject> slashEffectGhostDark2;
  engine::Ref<engine::SceneObject> slashEffectShade;
  engine::Ref<engine::ToolkitSprite> sprite;
  bool didFireThisFrame = false;

  void RecieveHitEffect(float attackDirection) override;

  void OnCreate() override;
  void OnFrame() override;
};
