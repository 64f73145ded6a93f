#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"

// Whether lowerValue <= value <= upperValue (not-a-number is outside): stores it and sends
// the matching event. Does nothing at all while `floatVariable` is none.
class FloatInRange final : public engine::Action {
 public:
  engine::FloatParam floatVariable;
  engine::FloatParam lowerValue;
  engine::FloatParam upperValue;
  engine::BoolParam boolVariable;
  engine::EventRef trueEvent;
  engine::EventRef falseEvent;
  bool everyFrame = false;

  void OnEnter() override;
  void OnFrame() override;

 private:
  void Test();
};
