#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

class Walker;

// The base of the state-machine actions that steer a Walker: resolves the target's walker on
// entry and applies once, or every frame with everyFrame while the walker exists.
class WalkerAction : public engine::Action {
 public:
  engine::OwnerObject target;
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 protected:
  virtual void Apply(Walker& walker) = 0;

 private:
  engine::Ref<Walker> walker;
};
