#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Unlocks the menu style of a key, for machines.
class MenuStyleUnlockAction final : public engine::Action {
 public:
  engine::StringParam unlockKey;

  void Reset() override;
  void OnEnter() override;
};
