#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

class SpriteAnimator;

// Runs along the ground after `target` on the x axis, leaving the velocity alone while within
// `turnRange` of it; with `animateTurnAndRun` it plays the turn clip while still moving away
// and the run clip once it heads for the target again. Never finishes.
class ChaseObjectGround final : public engine::RigidBodyAction {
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
  void OnPreprocess() override;
  void OnWake() override;
  void OnEnter() override;
  void OnPhysicsStep() override;

 private:
  void Step();

  engine::ObjectParam self;  // the resolved owner
  engine::Ref<SpriteAnimator> animator;
  // Kept across entries: the turn clip is playing.
  bool turning = false;
};
