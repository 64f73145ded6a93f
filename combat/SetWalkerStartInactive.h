/*
 * Declares the action that sets whether a waiting walker stays inactive.
 */
#pragma once

#include "combat/WalkerAction.h"
#include "engine/fsm/Param.h"

class SetWalkerStartInactive final : public WalkerAction {
 public:
  engine::BoolParam startInactive;

  void Reset() override;

 protected:
  void Apply(Walker& walker) override;
};
