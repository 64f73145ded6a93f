#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleEmitter;
}

// Deactivates its one-shot particle object once the system has played and died out.
class ParticleSystemAutoDisable : public engine::Component {
 public:
  engine::Ref<engine::ParticleEmitter> ps;
  // Never cleared, so a reused instance ends in its first frame without live particles.
  bool activated = false;

 protected:
  void OnStart() override;
  void OnFrame() override;
};
