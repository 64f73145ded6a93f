#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Adds `add` to a float variable (times the step's length with `perSecond`) once, then every
// frame, or every physics step with `fixedUpdate`. While `activeBool` is given and false
// nothing is added; it starts false, so a fresh action adds nothing until data enables it.
class FloatAddV2 final : public engine::Action {
 public:
  engine::FloatParam floatVariable;
  engine::FloatParam add;
  bool everyFrame = false;
  bool perSecond = false;
  bool fixedUpdate = false;
  engine::BoolParam activeBool{false};

  void Reset() override;
  void OnPreprocess() override;
  void OnWake() override;
  void OnEnter() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  void Apply();
};
