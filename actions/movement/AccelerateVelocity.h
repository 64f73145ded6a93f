#pragma once

#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

// Each physics step adds `xAccel` (and `yAccel`) to the body's velocity, each only when not
// none, clamping that component into [-max, max]. The accelerations are per step, not per
// second. Runs until the state is left.
class AccelerateVelocity final : public engine::RigidBodyAction {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam xAccel = engine::FloatParam::None();
  engine::FloatParam yAccel = engine::FloatParam::None();
  engine::FloatParam xMaxSpeed = engine::FloatParam::None();
  engine::FloatParam yMaxSpeed = engine::FloatParam::None();

  void Reset() override;
  void OnPreprocess() override;
  void OnWake() override;
  void OnEnter() override;
  void OnPhysicsStep() override;
};
