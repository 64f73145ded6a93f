/*
 * Declares a component that keeps full and halved particle values and switches between them when
 * the setting changes.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleEmitter;
}
class GameManager;

// Halves a particle system's emission and maximum count at the low particle setting.
class ReduceParticleEffects : public engine::Component {
 public:
  engine::Ref<GameManager> gm;
  engine::Ref<engine::ParticleEmitter> emitter;
  float emissionRateHigh = 0.0f;
  float emissionRateLow = 0.0f;
  int maxParticlesHigh = 0;
  int maxParticlesLow = 0;
  // Set at the end of OnStart; until then enabling and disabling leave the subscription alone.
  bool init = false;

  void SetEmission();

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void Unsubscribe();

  engine::Event<>::Token token_ = 0;
  // Says whether token_ refers to a live subscription.
  bool subscribed_ = false;
};
