#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/AnyVar.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

namespace engine {

// Copies the variable `variableName` of the machine `machineName` on `gameObject` into
// `storeValue`. A missing machine or variable, or one of another kind, logs a warning and
// stores nothing.
class GetMachineVariable final : public Action {
 public:
  OwnerObject gameObject;
  StringParam machineName;
  StringParam variableName;
  AnyVar storeValue;
  bool everyFrame = false;

  void OnEnter() override;
  void OnFrame() override { Copy(); }

 private:
  void Copy();
};

}  // namespace engine
