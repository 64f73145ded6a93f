#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/ArrayParam.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"

// Whether every boolVariables[i] equals boolStates[i]: stored, and the matching event sent.
// Lists that are empty or of different lengths test nothing.
class BoolTestMulti final : public engine::Action {
 public:
  engine::ArrayParam<engine::BoolParam> boolVariables;
  engine::ArrayParam<engine::BoolParam> boolStates;
  engine::EventRef trueEvent;
  engine::EventRef falseEvent;
  engine::BoolParam storeResult;
  bool everyFrame = false;

  void OnEnter() override;
  void OnFrame() override;

 private:
  void Test();
};
