#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleEmitter;
}

// Plays its particles while something stands in its trigger.
class PlayParticleOnEntry : public engine::Component {
 public:
  engine::Ref<engine::ParticleEmitter> particle;

 protected:
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;
};
