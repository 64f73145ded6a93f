#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFriend.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec3.h"
#include "world/props/Breakable.h"
#include "world/props/Probability.h"

namespace engine {
class SoundClip;
class SoundSource;
}  // namespace engine

// A sprite prop broken by a nail swing or a spell entering its trigger: its debris fly by the
// swing's direction, it releases what it holds and hides its sprite. It breaks once per visit.
class BreakableObject : public engine::Component {
 public:
  // How the prop answers a swing in one direction.
  struct Direction {
    engine::Ref<engine::SceneObject> effectPrefab;
    engine::Vec3 scale{1.0f, 1.0f, 1.0f};
    engine::Vec3 rotation;
    float minFlingSpeed = 4.0f;
    float maxFlingSpeed = 4.0f;
    float minFlingAngle = 5.0f;
    float maxFlingAngle = 5.0f;
  };

  std::vector<engine::Ref<engine::SceneObject>> flingDebris;
  float attackMagnitude = 6.0f;
  Direction right;
  Direction left;
  Direction up;
  Direction down;
  std::vector<Probability::ProbabilityGameObject> containingParticles;
  std::vector<Breakable::FlingObject> flingObjectRegister;
  engine::Ref<engine::SceneObject> objectNailEffectPrefab;
  engine::Ref<engine::SceneObject> midpointNailEffectPrefab;
  engine::Ref<engine::SceneObject> spellHitEffectPrefab;
  std::vector<engine::Ref<engine::SoundClip>> cutSound;
  float pitchMin = 0.9f;
  float pitchMax = 1.1f;

  bool Activated() const noexcept { return activated; }

  void OnCreate() override;
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  // The record of a swing direction in degrees; none from 360 up.
  const Direction* DirectionOf(float degrees) const;

  engine::Ref<engine::SoundSource> source;
  bool activated = false;
  bool inert = false;
};
