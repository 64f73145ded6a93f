#pragma once

#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

// Pulls the body toward `target` plus an offset with a force of at most `accelerationForce`
// each physics step, capping its speed at `speedMax`. Never finishes.
class ChaseObjectV2 final : public engine::RigidBodyAction {
 public:
  engine::OwnerObject gameObject;
  engine::ObjectParam target;
  engine::FloatParam speedMax{0.0f};
  engine::FloatParam accelerationForce{0.0f};
  engine::FloatParam offsetX{0.0f};
  engine::FloatParam offsetY{0.0f};

  void Reset() override;
  void OnPreprocess() override;
  void OnWake() override;
  void OnEnter() override;
  void OnPhysicsStep() override;

 private:
  void Step();

  engine::ObjectParam self;  // the resolved owner
};
