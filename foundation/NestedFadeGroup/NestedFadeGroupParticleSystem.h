#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/particles/Particle.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"

namespace engine {
class ParticleEmitter;
}

namespace Tolvane {

// Shows the total as the alpha of the particle system's start colour, and of every live
// particle's. The particle buffer is sized once (a one-shot system with a constant rate needs
// only rate x duration); systems that would need more than 1000 are not faded.
class NestedFadeGroupParticleSystem : public NestedFadeGroupBase {
 public:
  static constexpr int MaxBufferSize = 1000;

  engine::Ref<engine::ParticleEmitter> system;
  std::vector<engine::Particle> particles;
  bool hasSystem = false;
  bool hasParticles = false;

  // Forgets the system and the buffer and fills them again.
  void UpdateParticlesArraySize();

 protected:
  void GetMissingReferences() override;
  void OnAlphaChanged(float alpha) override;
};

}  // namespace Tolvane
