#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/RigidBodyAction.h"

class SpriteAnimator;

// Faces the way the body travels on x by the sign of the scale x (a body at rest faces left),
// once or each frame; with `pauseBetweenTurns` it holds still for `pauseTime` after a turn.
class FaceDirection final : public engine::RigidBodyAction {
 public:
  engine::OwnerObject gameObject;
  engine::BoolParam spriteFacesRight{false};
  bool playNewAnimation = false;
  engine::StringParam newAnimationClip;
  bool everyFrame = false;
  bool pauseBetweenTurns = false;
  engine::FloatParam pauseTime;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void DoFace();

  engine::Ref<engine::SceneObject> target;  // the resolved object
  engine::Ref<SpriteAnimator> spriteAnimator;
  float xScale = 0.0f;
  float pauseTimer = 0.0f;
};
