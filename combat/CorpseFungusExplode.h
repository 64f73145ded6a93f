#pragma once

#include "combat/Corpse.h"

// A fungal corpse that swells, gushes and bursts into a cloud of harmful gas.
class CorpseFungusExplode final : public Corpse {
 public:
  engine::Ref<engine::ParticleEmitter> anticSteam;
  engine::Ref<engine::ParticleEmitter> gasAttack;
  AudioEvent gushSound;
  AudioEvent explodeSound;
  engine::Ref<engine::SceneObject> gasHitBox;

  void LandEffects() override;

 private:
  engine::Routine Explode();
};
