#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Stores whether int1 equals, is less than and is greater than int2 into all three outputs.
class IntTestToBool final : public engine::Action {
 public:
  engine::IntParam int1{0};
  engine::IntParam int2{0};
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
