/*
 * Steps an image through its sprites by passing the timer and index kept here to
 * LoadingSpinner::AdvanceFrames, with elapsed time already turned into frames.
 */
#include "ui/hud/Throbber.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiImage.h"
#include "ui/hud/LoadingSpinner.h"

REFLECT_TYPE(Throbber, engine::Component) {
  REFLECT_FIELD(image);
  REFLECT_FIELD(sprites);
  REFLECT_FIELD(frameRate);
  REFLECT_FIELD_NOSAVE(frameTimer);
  REFLECT_FIELD_NOSAVE(frameIndex);
}

void Throbber::OnCreate() {
  if (!image) image = engine::Ref<engine::UiImage>(Object().Get<engine::UiImage>());
}

void Throbber::OnFrame() {
  // After a long hitch the default rate still advances only 12 / 60 = 0.2 of a frame.
  const float dt = std::min(engine::Time::UnscaledDelta(), 1.0f / 60.0f);
  LoadingSpinner::AdvanceFrames(image.Get(), sprites, frameTimer, frameIndex, dt * frameRate);
}
