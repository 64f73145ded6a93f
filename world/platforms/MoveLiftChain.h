#pragma once

#include "engine/fsm/Param.h"

#include "world/platforms/LiftChainAction.h"

// Runs the lift chain up (goUp true) or down (false); an unbound goUp changes nothing.
class MoveLiftChain final : public LiftChainAction {
 public:
  engine::BoolParam goUp;

 protected:
  void Apply(LiftChain& liftChain) override;
};
