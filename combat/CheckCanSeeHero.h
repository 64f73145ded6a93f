#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

class LineOfSightDetector;

// Stores the canSeeHero of the owner's detector (found on entry); false without one.
class CheckCanSeeHero final : public engine::Action {
 public:
  engine::BoolParam storeResult;
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Apply();

  engine::Ref<LineOfSightDetector> source;
};
