#include "presentation/ForceCameraAspect.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/sprites/PixelCamera.h"
#include "presentation/GameCameras.h"

void ForceCameraAspect::SetViewportAspect(float aspect) {
  if (aspect == CurrentViewportAspect) return;
  CurrentViewportAspect = aspect;
  ViewportAspectChanged.Raise(aspect);
}

float ForceCameraAspect::AutoScaleViewportShared(float scaleAdjust, engine::Rect& viewport) {
  const int width = engine::Screen::Width();
  const int height = engine::Screen::Height();
  if (width <= 0 || height <= 0) return CurrentViewportAspect;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const float clamped = std::clamp(aspect, MinAspect, MaxAspect);
  const float ratio = aspect / clamped;
  const float scale = 1.0f + scaleAdjust;
  if (ratio < 1.0f) {
    viewport.width = scale;
    viewport.height = scale * ratio;
  } else {
    viewport.width = scale / ratio;
    viewport.height = scale;
  }
  viewport.x = (1.0f - viewport.width) / 2.0f;
  viewport.y = (1.0f - viewport.height) / 2.0f;
  return clamped;
}

float ForceCameraAspect::AutoScaleViewport() {
  engine::PixelCamera* toolkit = Object().Get<engine::PixelCamera>();
  engine::Rect viewport = toolkit != nullptr ? toolkit->viewportRect : engine::Rect{0.0f, 0.0f, 1.0f, 1.0f};
  const float aspect = AutoScaleViewportShared(scaleAdjust, viewport);
  if (toolkit != nullptr) toolkit->viewportRect = viewport;
  GameCameras* cameras = GameCameras::instance();
  if (engine::Camera* hud = cameras != nullptr ? cameras->hudCamera.Get() : nullptr) hud->viewport = viewport;
  return aspect;
}

REFLECT_TYPE(ForceCameraAspect, engine::Component) {
  REFLECT_FIELD(scaleAdjust);
}
