/*
 * Moves a sprite's alpha back and forth between two levels. `currentLerpTime` climbs in state 0
 * and drops in state 1, and passing either end flips the state; FadeIn and FadeOut restart the
 * swing from the matching end.
 */
#include "presentation/SpriteFadePulse.h"

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "presentation/FadeMath.h"

void SpriteFadePulse::OnCreate() {
  spriteRenderer = engine::Ref<engine::SpriteDraw>(Object().Get<engine::SpriteDraw>());
}

void SpriteFadePulse::OnEnable() {
  state = 0;
  currentLerpTime = 0.0f;
}

void SpriteFadePulse::FadeIn() {
  state = 0;
  currentLerpTime = 0.0f;
}

void SpriteFadePulse::FadeOut() {
  state = 1;
  currentLerpTime = fadeDuration;
}

void SpriteFadePulse::OnFrame() {
  // Taken before the time advances, so the first frame after an enable shows the start of the
  // swing.
  currentAlpha = engine::Math::Lerp(lowAlpha, highAlpha, presentation::FadeFraction(currentLerpTime, fadeDuration));
  if (engine::SpriteDraw* sprite = spriteRenderer.Get()) sprite->color.a = currentAlpha;
  const float dt = engine::Time::Delta();
  if (state == 0) {
    currentLerpTime += dt;
    if (currentLerpTime > fadeDuration) {
      state = 1;
      // Drops the overshoot: with a `fadeDuration` of 0.5, a step to 0.52 is pulled back to 0.5
      // before the fall begins.
      currentLerpTime = fadeDuration;
    }
  } else if (state == 1) {
    currentLerpTime -= dt;
    if (currentLerpTime < 0.0f) {
      state = 0;
      currentLerpTime = 0.0f;
    }
  }
}

REFLECT_TYPE(SpriteFadePulse, engine::Component) {
  REFLECT_FIELD(lowAlpha);
  REFLECT_FIELD(highAlpha);
  REFLECT_FIELD(fadeDuration);
  REFLECT_FIELD(spriteRenderer);
  REFLECT_FIELD(state);
  REFLECT_FIELD(currentLerpTime);
  REFLECT_FIELD(currentAlpha);
  REFLECT_METHOD(FadeIn);
  REFLECT_METHOD(FadeOut);
}
