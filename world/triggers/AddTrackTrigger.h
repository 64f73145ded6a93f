#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Gives the target a TrackTriggerObjects unless it has one already.
class AddTrackTrigger final : public engine::Action {
 public:
  engine::OwnerObject target;
  // Stored for the data; a second tracker is never added either way.
  engine::BoolParam skipIfPresent{true};

  void Reset() override;
  void OnEnter() override;
};
