#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"

class LiftChain;

// The base of the state-machine actions that drive a LiftChain: resolves the target's chain on
// entry and applies once, or every frame with everyFrame while the chain exists.
class LiftChainAction : public engine::Action {
 public:
  engine::OwnerObject target;
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 protected:
  virtual void Apply(LiftChain& liftChain) = 0;

 private:
  engine::Ref<LiftChain> liftChain;
};
