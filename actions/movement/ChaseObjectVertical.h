#pragma once

#include "actions/movement/BodySteeringAction.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Chases `target` on the y axis only; level with it the step changes nothing. Never
// finishes.
class ChaseObjectVertical final : public BodySteeringAction {
 public:
  engine::OwnerObject gameObject;
  engine::ObjectParam target;
  engine::FloatParam speedMax{0.0f};
  engine::FloatParam acceleration{0.0f};

  void Reset() override;
  void OnEnter() override;

 private:
  void Step() override;

};
