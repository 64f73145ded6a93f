#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

// FaceAngle that can set the rotation in world terms (`worldSpace`) instead of local ones.
class FaceAngleV2 final : public engine::RigidBodyAction {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam angleOffset{0.0f};
  bool everyFrame = false;
  engine::BoolParam worldSpace;

  void Reset() override;
  void OnPreprocess() override;
  void OnWake() override;
  void OnEnter() override;
  void OnPhysicsStep() override;

 private:
  void DoAngle();

  engine::Ref<engine::SceneObject> target;  // the resolved object
};
