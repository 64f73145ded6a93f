#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

class SpriteAnimator;

namespace engine {
class Body2D;
}  // namespace engine

// The companion flier: each frame turns `objectA` toward `objectB` (an exact scale
// comparison) and switches between its fast and normal flying clips by its speed on x, with
// at least `pauseBetweenAnimChange` seconds between switches. Never finishes.
class ZavirChildFly final : public engine::Action {
 public:
  engine::ObjectParam objectA;
  engine::ObjectParam objectB;
  engine::BoolParam spriteFacesRight{false};
  bool playNewAnimation = false;
  engine::StringParam newAnimationClip;
  bool resetFrame = true;  // a new action restarts the clip on a turn; Reset clears it
  engine::FloatParam fastAnimSpeed;
  engine::StringParam fastAnimationClip;
  engine::StringParam normalAnimationClip;
  engine::FloatParam pauseBetweenAnimChange;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void DoFace();
  void SwitchClip();

  float xScale = 0.0f;
  engine::Ref<SpriteAnimator> spriteAnimator;
  engine::Ref<engine::Body2D> body;
  bool flyingFast = false;
  float timer = 0.0f;
};
