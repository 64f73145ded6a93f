#pragma once

#include "actions/movement/BodySteeringAction.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Keeps `distance` from `target` in flight: approaches while farther, backs off at or inside
// it, axis by axis; with `targetsHeight` it holds `height` above the target instead of
// following its y. Never finishes.
class DistanceFly final : public BodySteeringAction {
 public:
  engine::OwnerObject gameObject;
  engine::ObjectParam target;
  engine::FloatParam distance;
  engine::FloatParam speedMax{0.0f};
  engine::FloatParam acceleration{0.0f};
  bool targetsHeight = false;
  engine::FloatParam height;

  void Reset() override;
  void OnEnter() override;

 private:
  void Step() override;

};
