#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteDraw;
}

// Fades its sprite to transparent once and deactivates the object at the end; with
// `waitForCall` it holds until FadeOut. Re-enabling starts the fade again.
class SimpleFadeOut : public engine::Component {
 public:
  engine::Ref<engine::SpriteDraw> spriteRenderer;
  float fadeDuration = 1.0f;
  bool waitForCall = false;
  bool isRealtime = false;
  engine::Color startColor;
  engine::Color fadeColor;
  float currentLerpTime = 0.0f;

  void FadeOut() { waitForCall = false; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
};
