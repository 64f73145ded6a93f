#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/AnyVar.h"
#include "engine/fsm/Param.h"

// Reads the value StaticVariableList holds under `variableName` into `storeValue` on entry, by
// the kind of `storeValue` (float, int, bool or string). A missing name, a none field or another
// kind leaves `storeValue` as it was, with a warning. Always finishes.
class GetStaticVariable final : public engine::Action {
 public:
  engine::StringParam variableName;
  engine::AnyVar storeValue;

  void Reset() override;
  void OnEnter() override;
};
