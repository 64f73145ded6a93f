#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ColorCurvesEffect;
class Machine;
}  // namespace engine
class CameraController;
class SceneColorManager;
class GeoCounter;

// The camera hub: the gameplay camera, the HUD camera (its child "HudCamera", with the
// inventory under it) and the HUD's soul machines. One per run, kept across scene loads.
class GameCameras : public engine::Component {
 public:
  // The registered hub; null before the title scene.
  static GameCameras* instance() { return instance_.Get(); }

  engine::Ref<CameraController> cameraController;
  engine::Ref<engine::Machine> soulOrbFSM;
  engine::Ref<engine::Machine> soulVesselFSM;
  // Camera shakes: takes the shake events and the rumble bools ("RumblingFall", ...).
  engine::Ref<engine::Machine> cameraShakeFSM;
  // The HUD's geo counter.
  engine::Ref<GeoCounter> geoCounter;
  // The main camera's colour grading, and the blender that feeds it from a room's two sets.
  engine::Ref<engine::ColorCurvesEffect> colorCorrectionCurves;
  engine::Ref<SceneColorManager> sceneColorManager;

  void OnCreate() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<GameCameras> instance_;
};
