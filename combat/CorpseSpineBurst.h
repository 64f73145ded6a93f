#pragma once

#include "combat/Corpse.h"

// A corpse that bursts into spines after landing, unless a spell burnt it.
class CorpseSpineBurst final : public Corpse {
 public:
  AudioEvent shakerExplode;
  AudioEvent zombiePrep;
  AudioEvent zombieShoot;
  engine::Ref<engine::SceneObject> spineHit;
  engine::Ref<engine::SceneObject> lines;

  void LandEffects() override;

 private:
  engine::Routine Burst(bool burst);
};
