#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class SoundClip;
class SoundSource;
}  // namespace engine
class PlayerData;
class SpriteAnimator;

// The pooled puff and ground burst of a hero dash; back to the pool after a second.
class DashEffect : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> heroDashPuff;
  engine::Ref<engine::SceneObject> dashDust;
  engine::Ref<engine::SceneObject> dashBone;
  engine::Ref<engine::SceneObject> dashGrass;
  engine::Ref<engine::SceneObject> waterCut;
  engine::Ref<SpriteAnimator> heroDashPuff_anim;
  engine::Ref<engine::SoundClip> splashClip;
  std::shared_ptr<PlayerData> pd;
  engine::Ref<engine::SoundSource> audioSource;
  float recycleTimer = 0.0f;

  void PlayDashPuff();
  void PlayGrass();
  void PlayBone();
  void PlaySpaEffects();
  void PlayDust();

 protected:
  void OnEnable() override;
  void OnFrame() override;
};
