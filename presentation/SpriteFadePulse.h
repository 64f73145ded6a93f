#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteDraw;
}

// Swings its sprite's alpha between `lowAlpha` and `highAlpha` while enabled; one full cycle
// takes twice `fadeDuration`.
class SpriteFadePulse : public engine::Component {
 public:
  float lowAlpha = 0.0f;
  float highAlpha = 0.0f;
  float fadeDuration = 0.0f;
  engine::Ref<engine::SpriteDraw> spriteRenderer;
  int state = 0;  // 0 rising, 1 falling
  float currentLerpTime = 0.0f;
  float currentAlpha = 0.0f;

  void FadeIn();
  void FadeOut();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
};
