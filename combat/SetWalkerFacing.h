#pragma once

#include "combat/WalkerAction.h"
#include "engine/fsm/Param.h"

// Sets the facing (a running turn then ends in it): random with randomStartDir, else from
// walkRight (none: nothing).
class SetWalkerFacing final : public WalkerAction {
 public:
  engine::BoolParam walkRight = engine::BoolParam::None();
  engine::BoolParam randomStartDir;

  void Reset() override;

 protected:
  void Apply(Walker& walker) override;
};
