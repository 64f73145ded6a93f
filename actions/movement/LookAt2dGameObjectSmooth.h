#pragma once

#include "engine/core/Color.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Turns the owner about z toward `targetObject`, `speed` degrees per frame (not per second),
// landing exactly on the goal angle. Angles are compared in [0, 360), so a goal of 350 from
// 10 turns upward through 180. Never finishes.
class LookAt2dGameObjectSmooth final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::ObjectParam targetObject;
  engine::FloatParam rotationOffset;
  engine::FloatParam speed;
  engine::BoolParam debug{false};                                // editor drawing only
  engine::ColorParam debugLineColor{engine::Color::Green()};  // editor drawing only

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void DoLookAt();
};
