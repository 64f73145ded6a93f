#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class Body2D;
class SceneObject;
class Shape2D;
class SoundClip;
class SoundSource;
}  // namespace engine
class VinePlatform;

// The vine a platform hangs on. A sideways nail slash through it releases the platform; slashes
// up or down pass.
class VinePlatformCut : public engine::Component {
 public:
  engine::Ref<engine::Body2D> body;
  engine::Ref<engine::SceneObject> sprites;
  engine::Ref<engine::SceneObject> cutParticles;
  engine::Ref<engine::SceneObject> cutPointParticles;
  engine::Ref<engine::SceneObject> cutEffectPrefab;
  engine::Ref<engine::SoundClip> cutSound;

  // Releases the platform.
  void Cut();
  // With `disableAll` the vine's own object goes; otherwise only its sprites.
  void Disable(bool disableAll);
  bool Activated() const { return activated; }

  void OnCreate() override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  bool activated = false;
  engine::Ref<VinePlatform> platform;
  engine::Ref<engine::SoundSource> audioSource;
  engine::Ref<engine::Shape2D> col;
};
