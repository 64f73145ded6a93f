#pragma once

#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

// Flies to the band of `targetRadius` around `distance` from `target` + `offset` with a
// force, braking by `deceleration` inside the band. Never finishes.
class DistanceFlySmooth : public engine::RigidBodyAction {
 public:
  engine::OwnerObject gameObject;
  engine::ObjectParam target;
  engine::FloatParam distance;
  engine::FloatParam speedMax{0.0f};
  engine::FloatParam accelerationForce{0.0f};
  engine::FloatParam targetRadius;
  engine::FloatParam deceleration;
  engine::Vec3Param offset;

  void Reset() override;
  void OnPreprocess() override;
  void OnWake() override;
  void OnEnter() override;
  void OnPhysicsStep() override;

 private:
  void Step();

  engine::ObjectParam self;  // the resolved owner
};
