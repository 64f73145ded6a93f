#pragma once

#include <string>

#include "engine/fsm/Action.h"
#include "engine/fsm/AnyVar.h"

// Reads the named game constant into `storeValue`, in the variable's type (float, int, bool or
// text; other types are left unchanged). Finishes on entry.
class GetConstantsValue final : public engine::Action {
 public:
  std::string variableName;
  engine::AnyVar storeValue;

  void Reset() override;
  void OnEnter() override;
};
