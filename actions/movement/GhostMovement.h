#pragma once

#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

// Patrols a rectangle, each axis on its own: accelerates toward the side its direction
// names (non-zero is positive) up to its top speed, and turns once strictly past that side's
// bound. The directions are written back, so bound variables follow them. Never finishes.
class GhostMovement final : public engine::RigidBodyAction {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam xPosMin;
  engine::FloatParam xPosMax;
  engine::FloatParam accel_x;
  engine::FloatParam speedMax_x;
  engine::FloatParam yPosMin;
  engine::FloatParam yPosMax;
  engine::FloatParam accel_y;
  engine::FloatParam speedMax_y;
  engine::ObjectParam target;  // overwritten on entry with the resolved owner
  engine::IntParam direction_x;
  engine::IntParam direction_y;

  void Reset() override;
  void OnPreprocess() override;
  void OnWake() override;
  void OnEnter() override;
  void OnPhysicsStep() override;

 private:
  void Step();
};
