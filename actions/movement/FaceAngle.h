#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

// Turns the object (local z rotation) to the angle of its body's velocity plus `angleOffset`,
// once or each physics step.
class FaceAngle final : public engine::RigidBodyAction {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam angleOffset{0.0f};
  bool everyFrame = false;

  void Reset() override;
  void OnPreprocess() override;
  void OnWake() override;
  void OnEnter() override;
  void OnPhysicsStep() override;

 private:
  void DoAngle();

  engine::Ref<engine::SceneObject> target;  // the resolved object
};
