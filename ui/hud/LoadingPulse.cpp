/*
 * Runs a timer back and forth between 0 and pulseDuration and uses its share of the duration to
 * blend the image between its starting colour and the pulse colour.
 */
#include "ui/hud/LoadingPulse.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiImage.h"

REFLECT_TYPE(LoadingPulse, engine::Component) {
  REFLECT_FIELD(pulseColor);
  REFLECT_FIELD(pulseDuration);
  REFLECT_FIELD_NOSAVE(image);
  REFLECT_FIELD_NOSAVE(normalColor);
  REFLECT_FIELD_NOSAVE(pulsing);
  REFLECT_FIELD_NOSAVE(reverse);
  REFLECT_FIELD_NOSAVE(currentLerpTime);
}

void LoadingPulse::OnStart() {
  image = engine::Ref<engine::UiImage>(Object().Get<engine::UiImage>());
  if (const engine::UiImage* picture = image.Get()) normalColor = picture->color;
  pulsing = true;
}

void LoadingPulse::OnFrame() {
  engine::UiImage* picture = image.Get();
  if (!pulsing || picture == nullptr) return;
  const float dt = engine::Time::Delta();
  if (reverse) {
    currentLerpTime -= dt;
    if (currentLerpTime <= 0.0f) {
      currentLerpTime = 0.0f;
      reverse = false;
    }
  } else {
    currentLerpTime += dt;
    if (currentLerpTime >= pulseDuration) {
      // Overshoot is dropped at both ends: with a duration of 1, a timer at 0.99 plus a frame of
      // 0.02 stops at 1 and turns round.
      currentLerpTime = pulseDuration;
      reverse = true;
    }
  }
  // A duration of 0 would divide by zero, so it shows the normal colour.
  const float t = pulseDuration > 0.0f ? currentLerpTime / pulseDuration : 0.0f;
  picture->color = engine::Color::Lerp(normalColor, pulseColor, t);
}
