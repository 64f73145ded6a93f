#pragma once

#include "combat/EnemyDeathEffects.h"

// The death burst of the black ostrels: a white flash, a large puff and a wide wave.
class EnemyDeathEffectsBlackOstrel final : public EnemyDeathEffects {
 public:
  void EmitEffects() override;
};
