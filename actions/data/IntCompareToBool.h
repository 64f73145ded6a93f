#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Stores whether integer1 equals, is less than and is greater than integer2, each into its output when that is given.
class IntCompareToBool final : public engine::Action {
 public:
  engine::IntParam integer1{0};
  engine::IntParam integer2{0};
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
