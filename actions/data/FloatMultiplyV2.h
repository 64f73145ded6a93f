#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Multiplies a float variable by `multiplyBy`. Once, then every frame, or every physics step with `fixedUpdate`.
class FloatMultiplyV2 final : public engine::Action {
 public:
  engine::FloatParam floatVariable;
  engine::FloatParam multiplyBy;
  bool everyFrame = false;
  bool fixedUpdate = false;

  void OnPreprocess() override;
  void OnEnter() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  void Apply();
};
