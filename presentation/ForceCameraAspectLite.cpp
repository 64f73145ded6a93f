/*
 * Fits one camera's viewport to the screen. OnStart applies the fit once; OnFrame compares the
 * screen size with the last one seen and applies the fit again on a change, through
 * ForceCameraAspect's shared rule.
 */
#include "presentation/ForceCameraAspectLite.h"

#include "engine/core/Rect.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "presentation/ForceCameraAspect.h"

void ForceCameraAspectLite::OnStart() { ApplyViewport(); }

void ForceCameraAspectLite::OnFrame() {
  const int width = engine::Screen::Width();
  const int height = engine::Screen::Height();
  viewportChanged = width != lastX || height != lastY;
  if (viewportChanged) ApplyViewport();
  // Stored after the comparison; starting from 0 by 0, the first frame with a real screen counts
  // as a change.
  lastX = width;
  lastY = height;
}

void ForceCameraAspectLite::ApplyViewport() {
  engine::Camera* camera = sceneCamera.Get();
  if (camera == nullptr) return;
  engine::Rect viewport;
  float heightMult = 1.0f;
  ForceCameraAspect::AutoScaleViewportShared(scaleAdjust, camera->viewport, viewport, heightMult);
  camera->viewport = viewport;
}

REFLECT_TYPE(ForceCameraAspectLite, engine::Component) {
  REFLECT_FIELD(sceneCamera);
  REFLECT_FIELD_NOSAVE(viewportChanged);
  REFLECT_FIELD_NOSAVE(lastX);
  REFLECT_FIELD_NOSAVE(lastY);
  REFLECT_FIELD(scaleAdjust);
}
