#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Body2D;
class ParticleEmitter;
}  // namespace engine
class PlayerData;
class SpriteAnimator;

// The hero's jump: a puff and a dust trail for the ground, or a spray and drips of white
// spatter on spa ground. A pooled object that returns itself after 1 s (1.4 s on grass).
class JumpEffects : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> dustEffects, grassEffects, boneEffects, splash, jumpPuff;
  engine::Ref<engine::ParticleEmitter> dustTrail;
  engine::Ref<engine::SceneObject> spatterWhitePrefab;
  std::shared_ptr<PlayerData> pd;
  engine::Ref<engine::SceneObject> heroObject;
  engine::Ref<engine::Body2D> heroRigidBody;
  engine::Ref<SpriteAnimator> jumpPuffAnimator;
  float recycleTimer = 0.0f;
  float fallTimer = 0.0f;
  float dripTimer = 0.0f;
  float dripEndTimer = 0.0f;
  bool dripping = false;
  bool checkForFall = false;
  bool trailAttached = false;

 protected:
  void OnEnable() override;
  void OnFrame() override;

 private:
  void TakeHero();
  void JumpPuff();
  void Trail();
  void SplashOut();
  engine::Vec3 HeroPosition() const;
};
