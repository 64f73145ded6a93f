#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

class SpriteAnimator;

// Keeps a horizontal band of `distance` ± `range` from `target` on foot: walks toward it
// when too far and away when too near, changing direction at most once per 0.6 s, and picks
// a random direction when the body has nearly stopped. With `changeAnimation` it plays the
// forward clip while walking the way it faces and the back clip otherwise. Never finishes.
class DistanceWalk final : public engine::RigidBodyAction {
 public:
  engine::OwnerObject gameObject;
  engine::ObjectParam target;
  engine::FloatParam distance;
  engine::FloatParam speed{0.0f};
  engine::FloatParam range;
  bool changeAnimation = false;
  bool spriteFacesRight = false;
  engine::StringParam forwardAnimation;
  engine::StringParam backAnimation;

  void Reset() override;
  void OnPreprocess() override;
  void OnWake() override;
  void OnEnter() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

 private:
  static constexpr float ANIM_CHANGE_TIME = 0.6f;

  void Step();

  engine::ObjectParam self;  // the resolved walker
  engine::Ref<SpriteAnimator> spriteAnimator;
  // Kept across entries, so a quick re-entry cannot flip the direction early.
  bool movingRight = false;
  float changeTimer = 0.0f;
};
