#pragma once

#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

// Sets the body's angular velocity (degrees per second) to `angularVelocity` when it is not
// none; once or every physics step.
class SetAngularVelocity2d final : public engine::RigidBodyAction {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam angularVelocity;
  engine::BoolParam everyFrame{false};

  void Reset() override;
  void OnPreprocess() override;
  void OnWake() override;
  void OnEnter() override;
  void OnPhysicsStep() override;

 private:
  void Apply();
};
