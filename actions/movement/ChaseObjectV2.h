#pragma once

#include "actions/movement/BodySteeringAction.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Pulls the body toward `target` plus an offset with a force of at most `accelerationForce`
// each physics step, capping its speed at `speedMax`. Never finishes.
class ChaseObjectV2 final : public BodySteeringAction {
 public:
  engine::OwnerObject gameObject;
  engine::ObjectParam target;
  engine::FloatParam speedMax{0.0f};
  engine::FloatParam accelerationForce{0.0f};
  engine::FloatParam offsetX{0.0f};
  engine::FloatParam offsetY{0.0f};

  void Reset() override;
  void OnEnter() override;

 private:
  void Step() override;

};
