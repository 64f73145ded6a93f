/*
 * Turns the screen size into a centred viewport, a field of view and a HUD size, and publishes the
 * results through static events and values. AutoScaleViewport does this work for the size check in
 * OnFrame, the overscan setter and both field-of-view offsets. Each run computes from the starting
 * values taken once by TakeInitialValues, so repeated runs do not build on each other. Only the
 * size check in OnFrame announces the aspect.
 */
#include "presentation/ForceCameraAspect.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/sprites/PixelCamera.h"
#include "presentation/GameCameras.h"

namespace {

void ResetStatics() {
  ForceCameraAspect::ViewportAspectChanged.Clear();
  ForceCameraAspect::MainCamHeightMultChanged.Clear();
  ForceCameraAspect::MainCamFovChanged.Clear();
  ForceCameraAspect::CurrentViewportAspect = ForceCameraAspect::ReferenceAspect;
  ForceCameraAspect::CurrentMainCamHeightMult = 1.0f;
  ForceCameraAspect::CurrentMainCamFov = 0.0f;
}

const bool forceCameraAspectRegistered = [] {
  // The announced values belong to one engine run.
  engine::Engine::RegisterModule(engine::EngineModule{"ForceCameraAspect", 1, &ResetStatics, &ResetStatics});
  return true;
}();

}  // namespace

void ForceCameraAspect::SetViewportAspect(float aspect) {
  // Listeners run before the static changes, so during the callback the new aspect is in the
  // argument while CurrentViewportAspect still holds the previous one.
  ViewportAspectChanged.Raise(aspect);
  CurrentViewportAspect = aspect;
}

float ForceCameraAspect::AutoScaleViewportShared(float scaleAdjust, engine::Rect currentViewportRect,
                                                 engine::Rect& viewportRect, float& heightMult) {
  viewportRect = currentViewportRect;
  const int width = engine::Screen::Width();
  const int height = engine::Screen::Height();
  if (width <= 0 || height <= 0) {
    heightMult = CurrentMainCamHeightMult;
    return CurrentViewportAspect;
  }
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const float clamped = std::clamp(aspect, MinAspect, MaxAspect);
  // Below 1 the screen is narrower than the range, above 1 wider, and exactly 1 inside it. A
  // 1280x1024 screen has aspect 1.25, clamped to 1.6, so the ratio is 0.78125 and, without
  // overscan, the viewport takes that share of the height.
  const float ratio = aspect / clamped;
  const float scale = 1.0f + scaleAdjust;
  if (ratio < 1.0f) {
    viewportRect.width = scale;
    viewportRect.height = scale * ratio;
  } else {
    viewportRect.width = scale / ratio;
    viewportRect.height = scale;
  }
  // Half of what is left over goes on each side: a height of 0.78125 starts at y = 0.109375, and
  // an overscan of -0.1 alone leaves 0.05 on all four sides.
  viewportRect.x = (1.0f - viewportRect.width) / 2.0f;
  viewportRect.y = (1.0f - viewportRect.height) / 2.0f;
  // At the narrowest aspect, 1.6, this gives about 1.11.
  heightMult = clamped < ReferenceAspect ? ReferenceAspect / clamped : 1.0f;
  return clamped;
}

void ForceCameraAspect::OnCreate() {
  spriteCam = engine::Ref<engine::PixelCamera>(Object().Get<engine::PixelCamera>());
  CurrentViewportAspect = ReferenceAspect;
  if (engine::Camera* clear = clearCamera.Get()) clear->SetEnabled(false);
}

void ForceCameraAspect::OnStart() {
  TakeInitialValues();
  AutoScaleViewport();
}

void ForceCameraAspect::TakeInitialValues() {
  // Later calls must not read the cameras again, because they then hold scaled values: at a
  // multiplier of 1.11 each run would enlarge the view once more.
  if (initialised_) return;
  initialised_ = true;
  if (GameCameras* cameras = GameCameras::instance()) hudCam = cameras->hudCamera;
  if (engine::PixelCamera* toolkit = spriteCam.Get()) initialFov = toolkit->fieldOfView;
  if (engine::Camera* hud = hudCam.Get()) initialHudCamSize = hud->orthoHalfHeight;
}

float ForceCameraAspect::AutoScaleViewport() {
  // The hub's overscan can ask before this forcer's first frame: the starting field of view and
  // HUD size are taken first, or they would be read back as the zeros written here.
  TakeInitialValues();
  engine::PixelCamera* toolkit = spriteCam.Get();
  const engine::Rect current = toolkit != nullptr ? toolkit->viewportRect : engine::Rect{0.0f, 0.0f, 1.0f, 1.0f};
  engine::Rect viewport;
  float heightMult = 1.0f;
  const float aspect = AutoScaleViewportShared(scaleAdjust, current, viewport, heightMult);
  engine::Camera* hud = hudCam.Get();
  if (toolkit != nullptr) toolkit->viewportRect = viewport;
  if (hud != nullptr) hud->viewport = viewport;

  MainCamHeightMultChanged.Raise(heightMult);
  CurrentMainCamHeightMult = heightMult;

  // The offsets are added before the multiplier, so they scale too: a start of 24 with an offset
  // of 2 at 1.11 gives about 28.9.
  const float fov = heightMult * (initialFov + fovOffset + extraFovOffset);
  if (toolkit != nullptr) toolkit->fieldOfView = fov;
  MainCamFovChanged.Raise(fov);
  CurrentMainCamFov = fov;

  const float hudSize = heightMult * initialHudCamSize;
  if (hud != nullptr) hud->orthoHalfHeight = hudSize;
  // The anchor rises by as much as the HUD's half height grows: from 9 to 10 it moves up by 1 and
  // so keeps its distance from the top edge.
  if (engine::Transform* anchor = anchorTopLeft.Get()) anchor->SetLocalPosition({0.0f, hudSize - initialHudCamSize, 0.0f});
  if (engine::Camera* clear = clearCamera.Get()) {
    clear->SetEnabled(viewport.x > engine::Math::Epsilon || viewport.y > engine::Math::Epsilon);
  }
  return aspect;
}

void ForceCameraAspect::OnFrame() {
  const int width = engine::Screen::Width();
  const int height = engine::Screen::Height();
  // Both start at 0, so the first frame with a real screen size passes this check and announces
  // the aspect even though OnStart has already scaled the viewport.
  if (width == lastX && height == lastY) return;
  const float aspect = AutoScaleViewport();
  lastX = width;
  lastY = height;
  SetViewportAspect(aspect);
}

void ForceCameraAspect::SetOverscanViewport(float adjustment) {
  scaleAdjust = adjustment;
  AutoScaleViewport();
}

void ForceCameraAspect::SetFovOffset(float offset, float transitionTime, const engine::Curve& curve) {
  if (fovTransitionRoutine) {
    StopRoutine(fovTransitionRoutine);
    fovTransitionRoutine = {};
  }
  // A transition stopped above leaves its part-way offset in place. Asking for that same value
  // therefore ends here, and any other request starts from it without a jump.
  if (engine::Math::Approximately(offset, fovOffset)) return;
  // The negated test also sends a NaN duration down the immediate path, and it keeps zero out of
  // the division in FovTransition.
  if (!(transitionTime > engine::Math::Epsilon)) {
    fovOffset = offset;
    AutoScaleViewport();
    return;
  }
  fovTransitionRoutine = StartRoutine(FovTransition(offset, transitionTime, curve));
}

// The curve is taken by value because the routine outlives the call that started it, and the
// caller's reference may be gone by the next frame.
engine::Routine ForceCameraAspect::FovTransition(float offset, float transitionTime, engine::Curve curve) {
  const float start = fovOffset;
  float elapsed = 0.0f;
  while (elapsed < transitionTime) {
    // The clamp holds the offset between start and target, so a curve that overshoots is cut off
    // at either end.
    const float k = engine::Math::Clamp01(curve.Evaluate(elapsed / transitionTime));
    fovOffset = start + k * (offset - start);
    AutoScaleViewport();
    co_await engine::NextFrame{};
    elapsed += engine::Time::Delta();
  }
  // Sets the exact target, since the last step in the loop falls short of the full time and the
  // curve need not end at 1.
  fovOffset = offset;
  AutoScaleViewport();
  fovTransitionRoutine = {};
}

void ForceCameraAspect::SetExtraFovOffset(float value) {
  extraFovOffset = value;
  AutoScaleViewport();
}

REFLECT_TYPE(ForceCameraAspect, engine::Component) {
  REFLECT_FIELD(anchorTopLeft);
  REFLECT_FIELD(clearCamera);
  REFLECT_FIELD_NOSAVE(spriteCam);
  REFLECT_FIELD_NOSAVE(hudCam);
  REFLECT_FIELD_NOSAVE(initialFov);
  REFLECT_FIELD_NOSAVE(initialHudCamSize);
  REFLECT_FIELD_NOSAVE(lastX);
  REFLECT_FIELD_NOSAVE(lastY);
  REFLECT_FIELD(scaleAdjust);
  REFLECT_FIELD_NOSAVE(fovOffset);
  REFLECT_FIELD_NOSAVE(extraFovOffset);
  REFLECT_METHOD(AutoScaleViewport);
  REFLECT_METHOD(SetOverscanViewport);
  REFLECT_METHOD(SetExtraFovOffset);
}
