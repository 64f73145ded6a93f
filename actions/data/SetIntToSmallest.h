#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Stores the smaller of two ints. Ties give value2.
class SetIntToSmallest final : public engine::Action {
 public:
  engine::IntParam intVariable;
  engine::IntParam value1;
  engine::IntParam value2;
  bool everyFrame = false;

  void OnEnter() override;
  void OnFrame() override;

 private:
  void Apply();
};
