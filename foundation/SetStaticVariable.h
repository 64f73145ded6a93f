#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/AnyVar.h"
#include "engine/fsm/Param.h"

// Stores the current value of `setValue` in StaticVariableList under `variableName` on entry,
// as a float, int, bool or string; other kinds are refused with a warning. Always finishes.
class SetStaticVariable final : public engine::Action {
 public:
  engine::StringParam variableName;
  engine::AnyVar setValue;

  void Reset() override;
  void OnEnter() override;
};
