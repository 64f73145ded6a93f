#pragma once

#include "combat/WalkerAction.h"
#include "engine/fsm/Param.h"

// Replaces the walk speeds that are not none.
class SetWalkerSpeed final : public WalkerAction {
 public:
  engine::FloatParam walkSpeedL = engine::FloatParam::None();
  engine::FloatParam walkSpeedR = engine::FloatParam::None();

  void Reset() override;

 protected:
  void Apply(Walker& walker) override;
};
