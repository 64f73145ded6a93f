#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// The point halfway between the owner and the target.
class GetMidPoint final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::ObjectParam target;
  engine::Vec3Param midPoint;
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Compute();
};
