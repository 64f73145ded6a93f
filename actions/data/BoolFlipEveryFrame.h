#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Flips a bool variable once, then every frame.
class BoolFlipEveryFrame final : public engine::Action {
 public:
  engine::BoolParam boolVariable;
  bool everyFrame = false;

  void OnEnter() override;
  void OnFrame() override;
};
