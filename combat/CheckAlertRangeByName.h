#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

class AlertRange;

// Stores whether the hero is inside the owner's alert range child (AlertRange.Find with
// childName, found on entry); false without one.
class CheckAlertRangeByName final : public engine::Action {
 public:
  engine::BoolParam storeResult;
  std::string childName;
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Apply();

  engine::Ref<AlertRange> source;
};
