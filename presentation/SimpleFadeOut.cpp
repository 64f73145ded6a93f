/*
 * Fades a sprite by blending from its starting colour to the same colour with zero alpha. OnCreate
 * captures both colours, OnEnable rewinds the timer, and OnFrame advances it and deactivates the
 * object once the duration is exceeded.
 */
#include "presentation/SimpleFadeOut.h"

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "presentation/FadeMath.h"

void SimpleFadeOut::OnCreate() {
  spriteRenderer = engine::Ref<engine::SpriteDraw>(Object().Get<engine::SpriteDraw>());
  if (const engine::SpriteDraw* sprite = spriteRenderer.Get()) startColor = sprite->color;
  fadeColor = startColor;
  fadeColor.a = 0.0f;
}

// The colours are not captured again, so a second fade starts from the original colour, not the
// transparent one.
void SimpleFadeOut::OnEnable() { currentLerpTime = 0.0f; }

void SimpleFadeOut::OnFrame() {
  if (waitForCall) return;
  currentLerpTime += isRealtime ? engine::Time::UnscaledDelta() : engine::Time::Delta();
  if (currentLerpTime > fadeDuration) {
    // Clamped so that an overshoot, say 1.02 of 1 second, ends exactly on the duration.
    currentLerpTime = fadeDuration;
    Object().SetActive(false);
  }
  // The last frame still shows the full fade colour, after the object has gone inactive.
  if (engine::SpriteDraw* sprite = spriteRenderer.Get()) {
    sprite->color = engine::Color::Lerp(startColor, fadeColor, presentation::FadeFraction(currentLerpTime, fadeDuration));
  }
}

REFLECT_TYPE(SimpleFadeOut, engine::Component) {
  REFLECT_FIELD(spriteRenderer);
  REFLECT_FIELD(fadeDuration);
  REFLECT_FIELD(waitForCall);
  REFLECT_FIELD(isRealtime);
  REFLECT_FIELD(startColor);
  REFLECT_FIELD(fadeColor);
  REFLECT_FIELD(currentLerpTime);
  REFLECT_METHOD(FadeOut);
}
