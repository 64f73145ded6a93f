#pragma once

#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

// Moves each velocity component toward zero by `deceleration` per step, stopping at zero.
// Brakes on entry and every physics step until the state is left.
class Decelerate final : public engine::RigidBodyAction {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam deceleration{0.0f};

  void Reset() override;
  void OnPreprocess() override;
  void OnWake() override;
  void OnEnter() override;
  void OnPhysicsStep() override;

 private:
  void Brake();
};
