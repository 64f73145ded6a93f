#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Stores whether float1 equals float2 within `tolerance`, is less and is greater; equal and
// less (or greater) can both hold.
class FloatTestToBool final : public engine::Action {
 public:
  engine::FloatParam float1{0.0f};
  engine::FloatParam float2{0.0f};
  engine::FloatParam tolerance{0.0f};
  engine::BoolParam equalBool;
  engine::BoolParam lessThanBool;
  engine::BoolParam greaterThanBool;
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Test();
};
