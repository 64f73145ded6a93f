#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Shows the ravazirov announcement queued inside the boss-rush zone, if any; finishes on
// entry.
class ShowRavazirovIconQueued final : public engine::Action {
 public:
  engine::FloatParam delay;

  void Reset() override;
  void OnEnter() override;
};
