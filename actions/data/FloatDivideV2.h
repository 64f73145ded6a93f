#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Divides a float variable by `divideBy`; dividing by 0 gives an infinity or not-a-number, which data relies on never happening. Once, then every frame, or every physics step with `fixedUpdate`.
class FloatDivideV2 final : public engine::Action {
 public:
  engine::FloatParam floatVariable;
  engine::FloatParam divideBy;
  bool everyFrame = false;
  bool fixedUpdate = false;

  void OnPreprocess() override;
  void OnEnter() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  void Apply();
};
