/*
 * Blends a sprite between the colour it had at creation and `fadeInColor`. FadeIn and FadeOut only
 * set a flag and a start time; OnFrame then moves the shared `currentLerpTime` up or down and
 * writes the colour.
 */
#include "presentation/SimpleSpriteFade.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "foundation/ObjectPoolExtensions.h"
#include "presentation/FadeMath.h"

void SimpleSpriteFade::OnCreate() {
  spriteRenderer = engine::Ref<engine::SpriteDraw>(Object().Get<engine::SpriteDraw>());
  if (const engine::SpriteDraw* sprite = spriteRenderer.Get()) normalColor = sprite->color;
}

void SimpleSpriteFade::OnEnable() {
  if (engine::SpriteDraw* sprite = spriteRenderer.Get()) sprite->color = normalColor;
  if (fadeInOnStart) {
    currentLerpTime = 0.0f;
    fadingIn = true;
  }
}

void SimpleSpriteFade::FadeIn() {
  currentLerpTime = 0.0f;
  fadingIn = true;
}

void SimpleSpriteFade::FadeOut() {
  // During a fade in, setting the time to its full value makes that fade in finish on the next
  // frame that advances time; the fade out then starts from the full value.
  fadingOut = true;
  currentLerpTime = fadeDuration;
}

void SimpleSpriteFade::OnFrame() {
  const float dt = engine::Time::Delta();
  // Sampled before the step, because `fadingIn` is cleared on the frame that ends the fade while
  // FadeFraction below still needs that frame's direction.
  const bool in = fadingIn;
  if (fadingIn) {
    currentLerpTime += dt;
    if (currentLerpTime > fadeDuration) {
      currentLerpTime = fadeDuration;
      fadingIn = false;
      // The colour write below still runs after these end actions, with the time already held at
      // `fadeDuration`.
      if (recycleOnFadeIn) ObjectPoolExtensions::Recycle(&Object());
      if (deactivateOnFadeIn) Object().SetActive(false);
    }
  } else if (fadingOut) {
    currentLerpTime -= dt;
    if (currentLerpTime < 0.0f) {
      currentLerpTime = 0.0f;
      fadingOut = false;
    }
  } else {
    return;
  }
  if (engine::SpriteDraw* sprite = spriteRenderer.Get()) {
    sprite->color = engine::Color::Lerp(normalColor, fadeInColor, presentation::FadeFraction(currentLerpTime, fadeDuration, in ? 1.0f : 0.0f));
  }
}

REFLECT_TYPE(SimpleSpriteFade, engine::Component) {
  REFLECT_FIELD(fadeInColor);
  REFLECT_FIELD(spriteRenderer);
  REFLECT_FIELD(normalColor);
  REFLECT_FIELD(fadeDuration);
  REFLECT_FIELD(fadingIn);
  REFLECT_FIELD(fadingOut);
  REFLECT_FIELD(currentLerpTime);
  REFLECT_FIELD(fadeInOnStart);
  REFLECT_FIELD(deactivateOnFadeIn);
  REFLECT_FIELD(recycleOnFadeIn);
  REFLECT_METHOD(FadeIn);
  REFLECT_METHOD(FadeOut);
}
