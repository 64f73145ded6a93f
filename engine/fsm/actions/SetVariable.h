#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/AnyVar.h"

namespace engine {

// Writes `value` into the variable `variable` is bound to; the kinds must match (else the
// warning "SetVariable: <Kind> value does not fit <Kind> variable \"<name>\"").
class SetVariable final : public Action {
 public:
  AnyVar variable;
  AnyVar value;
  bool everyFrame = false;

  void OnEnter() override;
  void OnFrame() override { Apply(); }

 private:
  void Apply();
};

}  // namespace engine
