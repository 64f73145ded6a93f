#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"

// Has every personal pool on the target and its descendants (inactive ones included) that has
// not started yet make its instances now. Finishes on entry.
class EnsurePersonalPoolCreatedInChildren final : public engine::Action {
 public:
  engine::OwnerObject Target;

  void Reset() override;
  void OnEnter() override;
};
