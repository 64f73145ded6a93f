#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Adds `add` to an int variable once, then every physics step.
class IntAddV2 final : public engine::Action {
 public:
  engine::IntParam intVariable;
  engine::IntParam add;
  bool everyFrame = false;

  void OnPreprocess() override;
  void OnEnter() override;
  void OnPhysicsStep() override;

 private:
  void Apply();
};
