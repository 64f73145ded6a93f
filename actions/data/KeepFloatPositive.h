#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Negates a float variable that is below 0.
class KeepFloatPositive final : public engine::Action {
 public:
  engine::FloatParam floatVariable;
  bool everyFrame = false;

  void OnEnter() override;
  void OnFrame() override;

 private:
  void Apply();
};
