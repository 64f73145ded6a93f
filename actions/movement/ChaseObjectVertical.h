#pragma once

#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

// Chases `target` on the y axis only; level with it the step changes nothing. Never
// finishes.
class ChaseObjectVertical final : public engine::RigidBodyAction {
 public:
  engine::OwnerObject gameObject;
  engine::ObjectParam target;
  engine::FloatParam speedMax{0.0f};
  engine::FloatParam acceleration{0.0f};

  void Reset() override;
  void OnPreprocess() override;
  void OnWake() override;
  void OnEnter() override;
  void OnPhysicsStep() override;

 private:
  void Step();

  engine::ObjectParam self;  // the resolved owner
};
