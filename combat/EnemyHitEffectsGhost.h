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

// The hit effects of ghosts: the white flash, a sound, a hit particle turned by the hit's
// direction and ghostly slash pieces flung along it. One set per frame.
class EnemyHitEffectsGhost final : public engine::Component, public IHitEffectReciever {
 public:
  engine::Vec3 effectOrigin;
  engine::Ref<engine::SoundSource> audioPlayerPrefab;
  AudioEvent enemyDamage;
  engine::Ref<engine::SceneObject> ghostHitPt;
  engine::Ref<engine::SceneObject> slashEffectGhost1;
  engine::Ref<engine::SceneObject> slashEffectGhost2;
  engine::Ref<SpriteFlash> spriteFlash;
  bool didFireThisFrame = false;

  void RecieveHitEffect(float attackDirection) override;

  void OnCreate() override;
  void OnFrame() override;
};
