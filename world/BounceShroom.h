#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

// The springy mushroom. Nail strikes reach it through BounceLarge; the large-bounce effects and
// the camera shake are paced by clocks shared by every mushroom, so two struck together shake
// once.
class BounceShroom final : public engine::Component {
 public:
  static constexpr float bounceParticleDelay = 0.25f;

  // When false the mushroom does not react.
  bool active = true;
  engine::Ref<engine::SceneObject> bounceLargePrefab;
  engine::Ref<engine::SceneObject> heroParticlePrefab;
  engine::Ref<engine::SceneObject> hitEffect;

  // Game-clock times shared by all mushrooms, and the hero particles spawned last.
  static inline float nextBounceParticleTime = 0.0f;
  static inline float nextCamShakeTime = 0.0f;
  static inline engine::Ref<engine::SceneObject> heroParticles;

  void BounceLarge(bool useEffects);
};
