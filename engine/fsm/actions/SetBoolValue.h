#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

namespace engine {

// Writes `boolValue` into `boolVariable` (bound to a variable) on entry, or each frame with `everyFrame`.
class SetBoolValue final : public Action {
 public:
  BoolParam boolVariable;
  BoolParam boolValue;
  bool everyFrame = false;

  void OnEnter() override {
    boolVariable.SetValue(boolValue.Value());
    if (!everyFrame) Finish();
  }
  void OnFrame() override { boolVariable.SetValue(boolValue.Value()); }
};

}  // namespace engine
