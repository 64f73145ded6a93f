#include "ui/hud/StandaloneLoadingSpinner.h"

#include "engine/core/Color.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiImage.h"
#include "flow/GameManager.h"
#include "ui/hud/LoadingSpinner.h"

REFLECT_TYPE(StandaloneLoadingSpinner, engine::Component) {
  REFLECT_FIELD(renderingCamera);
  REFLECT_FIELD(image);
  REFLECT_FIELD(displayDelay);
  REFLECT_FIELD(fadeDuration);
  REFLECT_FIELD(fadeAmount);
  REFLECT_FIELD(fadeVariance);
  REFLECT_FIELD(fadePulseDuration);
  REFLECT_FIELD(sprites);
  REFLECT_FIELD(frameRate);
  REFLECT_FIELD_NOSAVE(fadeFactor);
  REFLECT_FIELD_NOSAVE(frameTimer);
  REFLECT_FIELD_NOSAVE(frameIndex);
  REFLECT_FIELD_NOSAVE(timeRunning);
  REFLECT_FIELD_NOSAVE(isComplete);
  REFLECT_FIELD_NOSAVE(lastGameManager);
}

void StandaloneLoadingSpinner::Setup(GameManager* lastGameManagerValue) {
  lastGameManager = engine::Ref<GameManager>(lastGameManagerValue);
}

void StandaloneLoadingSpinner::OnCreate() {
  if (!image) image = engine::Ref<engine::UiImage>(Object().Get<engine::UiImage>());
}

void StandaloneLoadingSpinner::OnStart() {
  if (engine::UiImage* picture = image.Get()) {
    picture->color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    picture->SetEnabled(false);
  }
  Object().KeepAcrossLoads();
}

void StandaloneLoadingSpinner::OnLateFrame() {
  if (!lastGameManager && GameManager::UnsafeInstance() != nullptr && !isComplete) {
    if (engine::Camera* camera = renderingCamera.Get()) camera->SetEnabled(false);
    isComplete = true;
  }
  timeRunning += engine::Time::UnscaledDelta();
  const float dt = LoadingSpinner::FrameTime();
  const float target = timeRunning > displayDelay && !isComplete ? 1.0f : 0.0f;
  const bool shown = LoadingSpinner::Fade(image.Get(), fadeFactor, target, dt, fadeDuration, fadeAmount, fadeVariance,
                                          fadePulseDuration, timeRunning);
  LoadingSpinner::AdvanceFrames(image.Get(), sprites, frameTimer, frameIndex, dt * frameRate);
  if (!shown && isComplete) engine::Destroy(Object());
}
