#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"

// Selects the target's charm backboard (marks its charm seen) on entry and finishes.
class SelectCharmBackboard final : public engine::Action {
 public:
  engine::OwnerObject target;

  void Reset() override;
  void OnEnter() override;
};
