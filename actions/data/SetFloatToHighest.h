#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Stores the larger of two floats. Ties give value2.
class SetFloatToHighest final : public engine::Action {
 public:
  engine::FloatParam floatVariable;
  engine::FloatParam value1;
  engine::FloatParam value2;
  bool everyFrame = false;

  void OnEnter() override;
  void OnFrame() override;

 private:
  void Apply();
};
