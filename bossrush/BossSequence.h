#pragma once

#include "engine/core/Object.h"

// A data asset: the boss scenes a door runs one after another, with the strengths of the
// bindings chosen for the run.
class BossSequence : public engine::Object {
 public:
  // The hero's health maximum under the shell binding.
  int maxHealth = 5;
  // The nail damage cap under the nail binding.
  int nailDamage = 5;
  // The factor on the player's nail damage when it does not exceed the cap.
  float lowerNailDamagePercentage = 0.8f;
};
