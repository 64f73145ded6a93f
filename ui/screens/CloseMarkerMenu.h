#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"

// Closes the target's map marker menu on entry and finishes.
class CloseMarkerMenu final : public engine::Action {
 public:
  engine::OwnerObject target;

  void Reset() override;
  void OnEnter() override;
};
