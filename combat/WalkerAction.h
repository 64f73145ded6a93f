#pragma once

#include "combat/Walker.h"
#include "engine/fsm/ComponentAction.h"
#include "engine/fsm/Param.h"

// The base of the state-machine actions that steer a Walker: resolves the target's walker on
// entry and applies once, or every frame with everyFrame while the walker exists.
class WalkerAction : public engine::ComponentAction<Walker> {
 public:
  void Reset() override;
};
