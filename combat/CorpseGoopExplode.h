#pragma once

#include "combat/Corpse.h"

// A goop corpse that never burns; on landing it gushes and bursts into a gas explosion.
class CorpseGoopExplode final : public Corpse {
 public:
  engine::Ref<engine::SceneObject> gasExplosion;
  bool gasExplosionRecyclable = false;
  AudioEvent gushSound;

  void LandEffects() override;

 protected:
  void Begin() override;

 private:
  engine::Routine Explode();
};
