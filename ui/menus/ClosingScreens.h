#pragma once

// The closing prompt that returns to the title after a press, and the completion screen.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class GameManager;
class SimpleSpriteFade;
namespace engine {
class SoundSource;
class UiText;
}  // namespace engine

class BetaEndPrompt : public engine::Component {
 public:
  engine::Ref<engine::SoundSource> audioSource;
  // Seconds of game time before a press counts.
  float delayDuration = 0.0f;
  engine::Ref<SimpleSpriteFade> blackFade;
  bool canEnd = false;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Routine Delay();
  engine::Routine End();
};

class GameCompletionScreen : public engine::Component {
 public:
  engine::Ref<engine::UiText> percentageNumber;
  engine::Ref<engine::UiText> playTimeNumber;
  engine::Ref<GameManager> gm;

  void OnStart() override;
};
