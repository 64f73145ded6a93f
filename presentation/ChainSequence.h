#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "presentation/SkippableSequence.h"

// Plays its parts one after another, each on its own object that is switched on for its turn
// and off afterwards.
class ChainSequence : public SkippableSequence {
 public:
  std::vector<engine::Ref<SkippableSequence>> sequences;
  int32_t currentSequenceIndex = 0;
  float fadeByController = 1.0f;
  bool isSkipped = false;
  // Raised on every change of part: at Begin and when the index runs past the end too.
  engine::Event<> TransitionedToNextSequence;

  // The part at the index; none outside the list.
  SkippableSequence* CurrentSequence() const;

  void Begin() override;
  bool IsPlaying() const override;
  // Skips every part; the chain then stays where it is.
  void Skip() override;
  bool IsSkipped() const override { return isSkipped; }
  float FadeByController() const override { return fadeByController; }
  void SetFadeByController(float value) override;
  // Skips only the current part; the chain moves on by itself.
  void SkipSingle();
  bool IsCurrentSkipped() const;

 protected:
  void OnFrame() override;

 private:
  void Next();
};
