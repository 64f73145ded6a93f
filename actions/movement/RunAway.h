#pragma once

#include "actions/movement/BodySteeringAction.h"
#include "engine/core/Ref.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

class SpriteAnimator;

// Runs along the ground away from `target` on the x axis; with `animateTurnAndRun` the clip
// tests are those of ChaseObjectGround (tied to the sign of vx against the target's side), so
// a fleeing body plays its turn clip once it is under way. Never finishes.
class RunAway final : public BodySteeringAction {
 public:
  engine::OwnerObject gameObject;
  engine::ObjectParam target;
  engine::FloatParam speedMax{0.0f};
  engine::FloatParam acceleration{0.0f};
  bool animateTurnAndRun = false;
  engine::StringParam runAnimation;
  engine::StringParam turnAnimation;

  void Reset() override;
  void OnEnter() override;

 private:
  void Step() override;

  engine::Ref<SpriteAnimator> animator;
  // Kept across entries: the turn clip is playing.
  bool turning = false;
};
