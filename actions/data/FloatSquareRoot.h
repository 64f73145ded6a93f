#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Stores the square root of a float variable into `result`, when `result` is given.
class FloatSquareRoot final : public engine::Action {
 public:
  engine::FloatParam floatVariable;
  engine::FloatParam result;
  bool everyFrame = false;

  void OnEnter() override;
  void OnFrame() override;

 private:
  void Apply();
};
