#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleEmitter;
}

// Plays a set of particle systems from an animation or button event.
class PlayParticleEffects : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ParticleEmitter>> particleEffects;

  void PlayParticleSystems();
};
