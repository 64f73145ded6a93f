#pragma once

#include "world/platforms/LiftChainAction.h"

// Pauses the lift chain's animations.
class StopLiftChain final : public LiftChainAction {
 protected:
  void Apply(LiftChain& liftChain) override;
};
