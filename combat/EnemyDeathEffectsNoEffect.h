#pragma once

#include "combat/EnemyDeathEffects.h"

// A quiet death: only a white flash, and no kill freeze.
class EnemyDeathEffectsNoEffect final : public EnemyDeathEffects {
 public:
  void EmitEffects() override;
};
