#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

// Stretches the object along x and squashes it along y in proportion to its body's speed,
// once or every physics step; z scale is kept. `stretchFactor`, `stretchMinX` and
// `stretchMaxY` start at 1.4, 0.5 and 2 in a new action and `Reset` leaves them alone.
class ProjectileSquash final : public engine::RigidBodyAction {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam stretchFactor{1.4f};
  float stretchMinX = 0.5f;
  float stretchMaxY = 2.0f;
  engine::FloatParam scaleModifier{1.0f};
  engine::BoolParam everyFrame{false};

  void Reset() override;
  void OnPreprocess() override;
  void OnEnter() override;
  void OnPhysicsStep() override;

 private:
  void Apply();

  engine::Ref<engine::SceneObject> target;
  float stretchX = 1.0f;
  float stretchY = 1.0f;
};
