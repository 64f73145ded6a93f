#pragma once

#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

// Sets the body's velocity to `speed` at `angle` degrees, once or every physics step. Each
// application replaces `x` and `y` with fresh unbound parameters holding the components, so
// a machine variable bound to them in data stops being written after the first one.
class SetVelocityAsAngle final : public engine::RigidBodyAction {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam angle = engine::FloatParam::None();
  engine::FloatParam speed = engine::FloatParam::None();
  engine::FloatParam x;
  engine::FloatParam y;
  engine::BoolParam everyFrame{false};

  void Reset() override;
  void OnPreprocess() override;
  void OnWake() override;
  void OnEnter() override;
  void OnPhysicsStep() override;

 private:
  void Apply();
};
