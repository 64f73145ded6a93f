#pragma once

#include "actions/movement/BodySteeringAction.h"
#include "engine/core/Ref.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

class SpriteAnimator;

// Runs along the ground after `target` on the x axis, leaving the velocity alone while within
// `turnRange` of it; with `animateTurnAndRun` it plays the turn clip while still moving away
// and the run clip once it heads for the target again. Never finishes.
class ChaseObjectGround final : public BodySteeringAction {
 public:
  engine::OwnerObject gameObject;
  engine::ObjectParam target;
  engine::FloatParam speedMax{0.0f};
  engine::FloatParam acceleration{0.0f};
  bool animateTurnAndRun = false;
  engine::StringParam runAnimation;
  engine::StringParam turnAnimation;
  engine::FloatParam turnRange;

  void Reset() override;
  void OnEnter() override;

 private:
  void Step() override;

  engine::Ref<SpriteAnimator> animator;
  // Kept across entries: the turn clip is playing.
  bool turning = false;
};
