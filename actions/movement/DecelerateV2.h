#pragma once

#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

// Multiplies each velocity component by `deceleration` per step; a flipped sign becomes zero.
// Brakes on entry and every physics step until the state is left.
class DecelerateV2 final : public engine::RigidBodyAction {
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
