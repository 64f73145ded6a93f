#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

namespace engine {

// Writes `intValue` into `intVariable` (bound to a variable) on entry, or each frame with `everyFrame`.
class SetIntValue final : public Action {
 public:
  IntParam intVariable;
  IntParam intValue;
  bool everyFrame = false;

  void OnEnter() override {
    intVariable.SetValue(intValue.Value());
    if (!everyFrame) Finish();
  }
  void OnFrame() override { intVariable.SetValue(intValue.Value()); }
};

}  // namespace engine
