#pragma once

#include "combat/Corpse.h"

// A corpse that bursts into flung chunks on landing.
class CorpseChunker : public Corpse {
 public:
  engine::Ref<engine::SceneObject> effects;
  engine::Ref<engine::SceneObject> chunks;

  void LandEffects() override;
};
