#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteDraw;
}

// Fades its sprite between its own colour and `fadeInColor`. A fade in runs to its end before
// a fade out takes over; when idle the sprite keeps the last colour shown.
class SimpleSpriteFade : public engine::Component {
 public:
  engine::Color fadeInColor;
  engine::Ref<engine::SpriteDraw> spriteRenderer;
  engine::Color normalColor;
  float fadeDuration = 0.0f;
  bool fadingIn = false;
  bool fadingOut = false;
  float currentLerpTime = 0.0f;
  bool fadeInOnStart = false;
  bool deactivateOnFadeIn = false;
  bool recycleOnFadeIn = false;

  void FadeIn();
  void FadeOut();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
};
