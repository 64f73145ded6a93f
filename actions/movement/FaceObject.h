#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

class SpriteAnimator;

// Turns `objectA` toward `objectB` by the sign of its scale x, once or (with `everyFrame`)
// each frame; on a turn it can restart the current clip and play a new one. Finishes when
// `objectA` has no sprite animator or either object is missing.
class FaceObject final : public engine::Action {
 public:
  engine::ObjectParam objectA;
  engine::ObjectParam objectB;
  engine::BoolParam spriteFacesRight{false};
  bool playNewAnimation = false;
  engine::StringParam newAnimationClip;
  bool resetFrame = true;  // a new action restarts the clip on a turn; Reset clears it
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void DoFace();

  float xScale = 0.0f;
  engine::Ref<SpriteAnimator> spriteAnimator;
};
