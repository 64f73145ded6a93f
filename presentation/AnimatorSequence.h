#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "presentation/SkippableSequence.h"

namespace engine {
class StateAnimator;
}

// Plays one animator state as a cinematic part; it ends at a share of the state's length
// (at most its first pass) and then switches the animator's object off.
class AnimatorSequence : public SkippableSequence {
 public:
  engine::Ref<engine::StateAnimator> animator;
  std::string animatorStateName;
  float normalizedFinishTime = 1.0f;
  // Stored only: an animation has no blanker to fade.
  float fadeByController = 1.0f;
  bool isSkipped = false;

  void Begin() override;
  bool IsPlaying() const override;
  // Runs the animation far past its end at once.
  void Skip() override;
  bool IsSkipped() const override { return isSkipped; }
  float FadeByController() const override { return fadeByController; }
  void SetFadeByController(float value) override { fadeByController = value; }

 protected:
  void OnFrame() override;
};
