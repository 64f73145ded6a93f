#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Stores the canSeeHero of the detector on the object in `lineOfSightDetector` (false when
// that object has none).
class GetCanSeeHero final : public engine::Action {
 public:
  engine::ObjectParam lineOfSightDetector;
  engine::BoolParam storeResult;
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Apply();
};
