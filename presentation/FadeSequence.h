#pragma once

#include "engine/core/Ref.h"
#include "presentation/SkippableSequence.h"

// Wraps another part and fades it in once it has played for a delay; after the child stops it
// fades out at the same rate and counts as playing until the fade is gone.
class FadeSequence : public SkippableSequence {
 public:
  engine::Ref<SkippableSequence> childSequence;
  float fade = 0.0f;
  float fadeByController = 1.0f;
  // Seconds of the child's playback (game clock) before the fade-in starts.
  float fadeDelay = 0.0f;
  float timer = 0.0f;
  // Fade per unscaled second.
  float fadeRate = 1.0f;

  float FadeRate() const { return fadeRate; }
  void SetFadeRate(float value) { fadeRate = value; }

  void Begin() override;
  bool IsPlaying() const override;
  void Skip() override;
  bool IsSkipped() const override;
  float FadeByController() const override { return fadeByController; }
  void SetFadeByController(float value) override;

 protected:
  void OnFrame() override;

 private:
  void ApplyFade();
};
