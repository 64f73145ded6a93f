#include "presentation/GameCameras.h"

#include "engine/fsm/Machine.h"
#include "engine/render/ColorCurvesEffect.h"
#include "engine/reflect/Reflect.h"
#include "presentation/CameraController.h"
#include "presentation/SceneColorManager.h"
#include "ui/GeoCounter.h"

void GameCameras::OnCreate() {
  if (!instance_) instance_ = engine::Ref<GameCameras>(this);
}

void GameCameras::OnDestroy() {
  if (instance_.Get() == this) instance_ = engine::Ref<GameCameras>();
}

REFLECT_TYPE(GameCameras, engine::Component) {
  REFLECT_FIELD(cameraController);
  REFLECT_FIELD(soulOrbFSM);
  REFLECT_FIELD(soulVesselFSM);
  REFLECT_FIELD(cameraShakeFSM);
  REFLECT_FIELD(geoCounter);
  REFLECT_FIELD(colorCorrectionCurves);
  REFLECT_FIELD(sceneColorManager);
}
