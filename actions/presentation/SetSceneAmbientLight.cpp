/*
 * Writes one ambient intensity into the camera hub's colour manager on entry, then finishes.
 */
#include "actions/presentation/SetSceneAmbientLight.h"

#include "engine/reflect/Reflect.h"
#include "presentation/GameCameras.h"
#include "presentation/SceneColorManager.h"

REFLECT_ACTION(SetSceneAmbientLight, engine::Action) { REFLECT_FIELD(Intensity); }

void SetSceneAmbientLight::Reset() { Intensity = engine::FloatParam(); }

void SetSceneAmbientLight::OnEnter() {
  GameCameras* cameras = GameCameras::instance();
  // With no hub or no manager nothing is written, and the action still finishes.
  if (SceneColorManager* grading = cameras != nullptr ? cameras->sceneColorManager.Get() : nullptr) {
    grading->AmbientIntensityA = Intensity.Value();
  }
  Finish();
}
