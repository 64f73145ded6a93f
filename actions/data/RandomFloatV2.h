#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Stores a uniform draw from [min, max] (both ends possible), once, then every physics step.
class RandomFloatV2 final : public engine::Action {
 public:
  engine::FloatParam min{0.0f};
  engine::FloatParam max{1.0f};
  engine::FloatParam storeResult;
  bool everyFrame = false;

  void Reset() override;
  void OnPreprocess() override;
  void OnEnter() override;
  void OnPhysicsStep() override;

 private:
  void Apply();
};
