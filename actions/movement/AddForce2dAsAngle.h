#pragma once

#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

// Adds the force (`speed` cos `angle`, `speed` sin `angle`) to the body of `gameObject`, once
// or every physics step, then applies each speed cap that the data gives (absent and none
// caps are skipped).
class AddForce2dAsAngle final : public engine::RigidBodyAction {
 public:
  engine::OwnerObject gameObject;
  engine::Vec2Param atPosition = engine::Vec2Param::None();
  engine::FloatParam angle;
  engine::FloatParam speed;
  engine::FloatParam maxSpeed;
  engine::FloatParam maxSpeedX;
  engine::FloatParam maxSpeedY;
  engine::BoolParam everyFrame{false};

  void Reset() override;
  void OnPreprocess() override;
  void OnWake() override;
  void OnEnter() override;
  void OnPhysicsStep() override;

 private:
  void Apply();

  float x = 0.0f;
  float y = 0.0f;
};
