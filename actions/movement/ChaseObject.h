#pragma once

#include "actions/movement/BodySteeringAction.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Chases `target` each physics step, one axis at a time, aiming at a point that wanders
// around it by up to `targetSpread` and is redrawn after a random wait. Never finishes.
class ChaseObject final : public BodySteeringAction {
 public:
  engine::OwnerObject gameObject;
  engine::ObjectParam target;
  engine::FloatParam speedMax{0.0f};
  engine::FloatParam acceleration{0.0f};
  engine::FloatParam targetSpread;
  engine::FloatParam spreadResetTimeMin;
  engine::FloatParam spreadResetTimeMax;

  void Reset() override;
  void OnEnter() override;

 private:
  void Step() override;

  // Kept across entries; all 0 for a new action, so its first step draws an aim offset.
  float spreadX = 0.0f;
  float spreadY = 0.0f;
  float timer = 0.0f;
  float spreadResetTime = 0.0f;
};
