#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

// Sets the body's velocity to `speed` toward the point `position` off `target`, with a random
// offset of up to `spread` degrees either way when `spread` is not none; once or every
// physics step. `x` and `y` are replaced by the components, as in SetVelocityAsAngle.
class FireAtTarget final : public engine::RigidBodyAction {
 public:
  engine::OwnerObject gameObject;
  engine::ObjectParam target;
  engine::FloatParam speed = engine::FloatParam::None();
  engine::Vec3Param position;
  engine::FloatParam spread;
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

  engine::Ref<engine::SceneObject> self;
};
