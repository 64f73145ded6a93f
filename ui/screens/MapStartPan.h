#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"

// Lets the target map pan on entry, leaving its arrows as they are, and finishes.
class MapStartPan final : public engine::Action {
 public:
  engine::OwnerObject target;

  void Reset() override;
  void OnEnter() override;
};
