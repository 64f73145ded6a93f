#pragma once

#include "actions/movement/BodySteeringAction.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// DistanceFly that can keep to one side of `target`: with `stayLeft` it heads left while more
// than 1 unit right of it, with `stayRight` the other way. Never finishes.
class DistanceFlyV2 final : public BodySteeringAction {
 public:
  engine::OwnerObject gameObject;
  engine::ObjectParam target;
  engine::FloatParam distance;
  engine::FloatParam speedMax{0.0f};
  engine::FloatParam acceleration{0.0f};
  bool targetsHeight = false;
  engine::FloatParam height;
  engine::BoolParam stayLeft;
  engine::BoolParam stayRight;

  void Reset() override;
  void OnEnter() override;

 private:
  void Step() override;

};
