#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"

// Stops the target map's panning (hiding its arrows) on entry and finishes.
class MapStopPan final : public engine::Action {
 public:
  engine::OwnerObject target;

  void Reset() override;
  void OnEnter() override;
};
