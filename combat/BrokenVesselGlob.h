#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {
class Body2D;
class ParticleEmitter;
}  // namespace engine

// A pooled glob that drops in, is pushed up by a steady force while it faces and stretches
// along its flight, and goes back to the pool after 5 seconds.
class BrokenVesselGlob final : public engine::Component {
 public:
  engine::Ref<engine::ParticleEmitter> gasParticle;
  engine::Ref<engine::Body2D> rb;
  float timer = 0.0f;  // seconds of life left
  engine::Vec2 force{0.0f, 25.0f};
  float stretchFactor = 2.0f;
  float stretchMinX = 1.0f;
  float stretchMaxY = 2.0f;
  float scaleModifier = 2.0f;

  void OnEnable() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
};
