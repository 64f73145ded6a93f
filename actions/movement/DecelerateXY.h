#pragma once

#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

// Multiplies velocity x by `decelerationX` and y by `decelerationY` per step, each when not
// none; a flipped sign, or a result within 0.001 of zero, becomes zero.
// Brakes on entry and every physics step until the state is left.
class DecelerateXY final : public engine::RigidBodyAction {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam decelerationX;
  engine::FloatParam decelerationY;

  void Reset() override;
  void OnPreprocess() override;
  void OnWake() override;
  void OnEnter() override;
  void OnPhysicsStep() override;

 private:
  void Brake();
};
