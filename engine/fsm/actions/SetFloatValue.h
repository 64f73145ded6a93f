#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

namespace engine {

// Writes `floatValue` into `floatVariable` (bound to a variable) on entry, or each frame with `everyFrame`.
class SetFloatValue final : public Action {
 public:
  FloatParam floatVariable;
  FloatParam floatValue;
  bool everyFrame = false;

  void OnEnter() override {
    floatVariable.SetValue(floatValue.Value());
    if (!everyFrame) Finish();
  }
  void OnFrame() override { floatVariable.SetValue(floatValue.Value()); }
};

}  // namespace engine
