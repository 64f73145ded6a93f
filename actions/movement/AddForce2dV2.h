#pragma once

#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

// Adds a force to the body of `gameObject`, once or every physics step, then clamps the
// velocity per axis and by length. The force starts from `vector` (else `x`, `y` as they
// stand); `vector3`, then `x` and `y`, override components when they are not none. The
// speed caps apply whenever the field is present in the data, whatever its value.
class AddForce2dV2 final : public engine::RigidBodyAction {
 public:
  engine::OwnerObject gameObject;
  engine::Vec2Param atPosition = engine::Vec2Param::None();
  engine::Vec2Param vector;
  engine::FloatParam x = engine::FloatParam::None();
  engine::FloatParam y = engine::FloatParam::None();
  engine::Vec3Param vector3 = engine::Vec3Param::None();
  engine::FloatParam maxSpeed;
  engine::FloatParam maxSpeedX;
  engine::FloatParam maxSpeedY;
  engine::BoolParam everyFrame{false};

  void Reset() override;
  void OnPreprocess() override;
  void OnEnter() override;
  void OnPhysicsStep() override;

 private:
  void Apply();
};
