#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Stores whether the hero is inside the alert range on the object in `alertRange` (false when
// that object has none).
class CheckAlertRange final : public engine::Action {
 public:
  engine::ObjectParam alertRange;
  engine::BoolParam storeResult;
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Apply();
};
