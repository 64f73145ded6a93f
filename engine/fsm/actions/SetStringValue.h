#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

namespace engine {

// Writes `stringValue` into `stringVariable` (bound to a variable) on entry, or each frame with `everyFrame`.
class SetStringValue final : public Action {
 public:
  StringParam stringVariable;
  StringParam stringValue;
  bool everyFrame = false;

  void OnEnter() override {
    stringVariable.SetValue(stringValue.Value());
    if (!everyFrame) Finish();
  }
  void OnFrame() override { stringVariable.SetValue(stringValue.Value()); }
};

}  // namespace engine
