#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BloomEffect;
class Camera;
class ColorCurvesEffect;
class Machine;
class PixelCamera;
class SceneObject;
class Transform;
class UiCanvasScaler;
}  // namespace engine
class BrightnessEffect;
class CameraController;
class CameraTarget;
class ForceCameraAspect;
class GameManager;
class GameSettings;
class GeoCounter;
class SceneColorManager;
class SceneParticlesController;

// The camera hub: the gameplay camera, the HUD camera (its child "HudCamera", with the
// inventory under it) and their companions. One per run, kept across scene loads.
class GameCameras : public engine::Component {
 public:
  // The menu canvas' layer, drawn by the HUD camera only.
  static constexpr int MenuLayerMask = 0x8000000;
  static constexpr float MenuCameraX = 14.6f;
  static constexpr float MenuCameraY = 8.5f;
  static constexpr float BossDoorCameraX = 17.5f;
  static constexpr float BossDoorCameraY = 17.5f;

  // The registered hub; when none is registered the loaded scenes are searched and what is
  // found is registered and kept across loads. Without a hub: null, and the error "Couldn't
  // find GameCameras, make sure one exists in the scene." on every call.
  static GameCameras* instance();
  // The same search without the error, for a caller that runs every frame before the title
  // scene has made the hub; it asks instance only once this is true.
  static bool Exists();

  engine::Ref<engine::Camera> hudCamera;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<CameraController> cameraController;
  engine::Ref<CameraTarget> cameraTarget;
  engine::Ref<ForceCameraAspect> forceCameraAspect;
  engine::Ref<engine::Machine> cameraFadeFSM;
  // Camera shakes: takes the shake events and the rumble bools ("RumblingFall", ...).
  engine::Ref<engine::Machine> cameraShakeFSM;
  engine::Ref<engine::Machine> soulOrbFSM;
  engine::Ref<engine::Machine> soulVesselFSM;
  engine::Ref<engine::Machine> openStagFSM;
  // The main camera's colour grading, and the blender that feeds it from a room's two sets.
  engine::Ref<engine::ColorCurvesEffect> colorCorrectionCurves;
  engine::Ref<SceneColorManager> sceneColorManager;
  engine::Ref<BrightnessEffect> brightnessEffect;
  engine::Ref<engine::SceneObject> sceneParticlesPrefab;
  engine::Ref<engine::PixelCamera> spriteCam;
  engine::Ref<engine::SceneObject> hudCanvas;
  engine::Ref<engine::Transform> cameraParent;
  // The HUD's geo counter.
  engine::Ref<GeoCounter> geoCounter;
  engine::Ref<GameManager> gm;
  // The game manager's settings, shared with it.
  std::shared_ptr<GameSettings> gs;
  engine::Ref<engine::UiCanvasScaler> canvasScaler;
  bool init = false;

  SceneParticlesController* sceneParticles() const;
  void sceneParticles(SceneParticlesController* value);

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // Once, lazily: binds the game's references and runs the game set-up of the companions.
  void SetupGameRefs();
  // Every scene start, from the game manager; only the registered hub acts.
  void SceneInit();
  void StartScene();
  // The menu canvas is drawn by the HUD camera, in camera space.
  void MoveMenuToHUDCamera();
  void DisableHUDCamIfAllowed();
  void SetMainCameraActive(bool value);
  void StopCameraShake();
  void ResumeCameraShake();
  void DisableImageEffects();
  void EnableImageEffects(bool isGameplayLevel, bool isBloomForced);
  // 0 is none; the menu's reference resolution and the viewport shrink as it grows.
  void SetOverscan(float value);
  void TestParentForPosition();

 private:
  engine::Ref<SceneParticlesController> sceneParticles_;
};
