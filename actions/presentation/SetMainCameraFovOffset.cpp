/*
 * Hands a field-of-view offset, a transition time and a curve to the camera hub's aspect forcer,
 * then finishes in the same call.
 */
#include "actions/presentation/SetMainCameraFovOffset.h"

#include "engine/reflect/Reflect.h"
#include "presentation/ForceCameraAspect.h"
#include "presentation/GameCameras.h"

void SetMainCameraFovOffset::Reset() {
  FovOffset = engine::FloatParam();
  TransitionTime = engine::FloatParam();
  TransitionCurve = engine::CurveParam(engine::Curve::Linear());
}

void SetMainCameraFovOffset::OnEnter() {
  GameCameras* cameras = GameCameras::instance();
  // Without a hub, or with no aspect forcer on it, the offset is dropped and the action still
  // finishes.
  if (ForceCameraAspect* aspect = cameras != nullptr ? cameras->forceCameraAspect.Get() : nullptr) {
    aspect->SetFovOffset(FovOffset.Value(), TransitionTime.Value(), TransitionCurve.Value());
  }
  Finish();
}

REFLECT_ACTION(SetMainCameraFovOffset, engine::Action) {
  REFLECT_FIELD(FovOffset);
  REFLECT_FIELD(TransitionTime);
  REFLECT_FIELD(TransitionCurve);
}
