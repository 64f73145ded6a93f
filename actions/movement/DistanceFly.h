#pragma once

#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

// Keeps `distance` from `target` in flight: approaches while farther, backs off at or inside
// it, axis by axis; with `targetsHeight` it holds `height` above the target instead of
// following its y. Never finishes.
class DistanceFly final : public engine::RigidBodyAction {
 public:
  engine::OwnerObject gameObject;
  engine::ObjectParam target;
  engine::FloatParam distance;
  engine::FloatParam speedMax{0.0f};
  engine::FloatParam acceleration{0.0f};
  bool targetsHeight = false;
  engine::FloatParam height;

  void Reset() override;
  void OnPreprocess() override;
  void OnWake() override;
  void OnEnter() override;
  void OnPhysicsStep() override;

 private:
  void Step();

  engine::ObjectParam self;  // the resolved owner
};
