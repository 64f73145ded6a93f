#pragma once

#include "engine/fsm/ComponentAction.h"
#include "world/platforms/LiftChain.h"

// The base of the state-machine actions that drive a LiftChain: resolves the target's chain on
// entry and applies once, or every frame with everyFrame while the chain exists.
class LiftChainAction : public engine::ComponentAction<LiftChain> {
 public:
  void Reset() override;
};
