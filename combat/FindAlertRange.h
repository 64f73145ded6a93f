#pragma once

#include <string>

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Stores the target's alert range (AlertRange.Find with childName) on entry, then finishes.
class FindAlertRange final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::ObjectParam storeResult;
  std::string childName;

  void Reset() override;
  void OnEnter() override;
};
