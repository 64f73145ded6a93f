#pragma once

#include "combat/WalkerAction.h"
#include "engine/fsm/Param.h"

// Starts the walker in its facing (walkRight none) or in the given one, and clears its turn
// cool-down.
class StartWalker final : public WalkerAction {
 public:
  engine::BoolParam walkRight = engine::BoolParam::None();

  void Reset() override;

 protected:
  void Apply(Walker& walker) override;
};
