#pragma once

#include "actions/movement/BodySteeringAction.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Flies to the band of `targetRadius` around `distance` from `target` + `offset` with a
// force, braking by `deceleration` inside the band. Never finishes.
class DistanceFlySmooth : public BodySteeringAction {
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
  void OnEnter() override;

 private:
  void Step() override;

};
