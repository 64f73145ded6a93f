/*
 * Holds the run's camera hub and drives the cameras through it. The first GameCameras created
 * registers itself; a later one destroys itself. SetupGameRefs runs once, from whichever of
 * OnStart, StartScene or SetOverscan comes first. Each scene start then passes through SceneInit
 * to StartScene, which settles the HUD camera, places the camera controller in non-gameplay scenes
 * and starts the companions. Other methods switch cameras, shakes and effects, and SetOverscan
 * spreads one value over the menu's resolution, the viewport and the shared settings.
 */
#include "presentation/GameCameras.h"

#include "engine/core/Calls.h"
#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorCurvesEffect.h"
#include "engine/scene/Instantiate.h"
#include "engine/sprites/PixelCamera.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasScaler.h"
#include "flow/GameManager.h"
#include "persistence/GameSettings.h"
#include "persistence/Platform.h"
#include "presentation/BrightnessEffect.h"
#include "presentation/CameraController.h"
#include "presentation/CameraTarget.h"
#include "presentation/FastNoise.h"
#include "presentation/ForceCameraAspect.h"
#include "presentation/InGameCutsceneInfo.h"
#include "presentation/SceneColorManager.h"
#include "presentation/SceneParticlesController.h"
#include "ui/hud/GeoCounter.h"
#include "ui/menus/UIManager.h"

namespace {

engine::Ref<GameCameras> g_instance;

const bool gameCamerasRegistered = [] {
  // The hub belongs to one engine run.
  engine::Engine::RegisterModule(engine::EngineModule{"GameCameras", 1, nullptr, [] { g_instance.Reset(); }});
  return true;
}();

GameCameras* Search() {
  GameCameras* found = engine::World::FindFirst<GameCameras>();
  if (found == nullptr) return nullptr;
  g_instance = engine::Ref<GameCameras>(found);
  found->Object().KeepAcrossLoads();
  return found;
}

}  // namespace

GameCameras* GameCameras::instance() {
  if (GameCameras* known = g_instance.Get()) return known;
  if (GameCameras* found = Search()) return found;
  engine::Log::Error("Couldn't find GameCameras, make sure one exists in the scene.");
  return nullptr;
}

bool GameCameras::Exists() { return g_instance.Get() != nullptr || Search() != nullptr; }

SceneParticlesController* GameCameras::sceneParticles() const { return sceneParticles_.Get(); }

void GameCameras::sceneParticles(SceneParticlesController* value) {
  sceneParticles_ = engine::Ref<SceneParticlesController>(value);
}

void GameCameras::OnCreate() {
  if (!g_instance) {
    g_instance = engine::Ref<GameCameras>(this);
    Object().KeepAcrossLoads();
    // High-priority loads turn the main camera off through the platform.
    Platform::switchMainCamera = [](bool on) {
      // Looks the hub up at call time instead of capturing this, so a call that finds no hub does
      // nothing.
      if (GameCameras* hub = g_instance.Get()) hub->SetMainCameraActive(on);
    };
  } else if (g_instance.Get() != this) {
    // A later title scene brings its own hub: the first one stays.
    engine::DestroyNow(Object());
  }
}

void GameCameras::OnStart() {
  if (!init) SetupGameRefs();
  // gs stays null when set-up found no game manager; then there is no stored overscan to apply.
  if (gs == nullptr) return;
  gs->LoadOverscanSettings();
  SetOverscan(gs->overScanAdjustment);
}

void GameCameras::OnDestroy() {
  if (SceneParticlesController* particles = sceneParticles_.Get()) engine::DestroyNow(particles->Object());
  // Only the registered hub may clear these: the end of a duplicate must leave the first hub's
  // registration and platform callback in place.
  if (g_instance.Get() == this) {
    g_instance.Reset();
    Platform::switchMainCamera = nullptr;
  }
}

// A missing companion is logged and skipped, and the rest is still set up. init is set at the end
// whatever was missing, so the guarded callers neither instantiate the prefab twice nor repeat the
// errors.
void GameCameras::SetupGameRefs() {
  gm = engine::Ref<GameManager>(GameManager::instance());
  gs = gm ? gm->gameSettings : nullptr;
  if (UIManager* ui = UIManager::instance()) canvasScaler = ui->canvasScaler;
  if (CameraController* controller = cameraController.Get()) {
    controller->GameInit();
  } else {
    engine::Log::Error("CameraController not set in inspector.");
  }
  if (CameraTarget* target = cameraTarget.Get()) {
    target->GameInit();
  } else {
    engine::Log::Error("CameraTarget not set in inspector.");
  }
  if (engine::SceneObject* prefab = sceneParticlesPrefab.Get()) {
    engine::PixelCamera* toolkit = spriteCam.Get();
    engine::SceneObject& made = engine::Instantiate(*prefab);
    made.name = "SceneParticlesController";
    if (toolkit != nullptr) {
      // The particles start at the sprite camera's x and y on the z 0 plane: a camera at (30, 12,
      // -38) gives (30, 12, 0). The position is set before the camera becomes the parent.
      const engine::Vec3 at = toolkit->Transform().Position();
      made.Transform().SetPosition({at.x, at.y, 0.0f});
      made.Transform().SetParent(&toolkit->Transform(), true);
    }
    sceneParticles_ = engine::Ref<SceneParticlesController>(made.Get<SceneParticlesController>());
  } else {
    engine::Log::Error("Scene Particles Prefab not set in inspector.");
  }
  if (SceneColorManager* grading = sceneColorManager.Get()) {
    grading->GameInit();
  } else {
    engine::Log::Error("SceneColorManager not set in inspector.");
  }
  init = true;
}

void GameCameras::SceneInit() {
  if (g_instance.Get() == this) StartScene();
}

// The companions' SceneInit calls come last, so that they run with the HUD camera settled and the
// controller already in place. Without a game manager nothing is started, as the kind of scene
// can't be asked.
void GameCameras::StartScene() {
  if (!init) SetupGameRefs();
  GameManager* manager = gm.Get();
  if (manager == nullptr) return;
  const bool gameplay = manager->IsGameplayScene();
  if (gameplay || manager->ShouldKeepHUDCameraActive()) {
    MoveMenuToHUDCamera();
    if (engine::Camera* hud = hudCamera.Get(); hud != nullptr && !hud->Object().OwnActive()) {
      hud->Object().SetActive(true);
    }
  } else {
    DisableHUDCamIfAllowed();
  }

  if (!gameplay) {
    // Menu and cinematic scenes keep this default. Among the other non-gameplay scenes a boss door
    // takes its fixed place, tested before a running cutscene's own position. Only x and y change:
    // in a menu scene a controller at (40, 20, -38) goes to (14.6, 8.5, -38).
    engine::Vec2 place{MenuCameraX, MenuCameraY};
    if (!manager->IsMenuScene() && !manager->IsCinematicScene() && manager->IsNonGameplayScene()) {
      if (manager->IsBossDoorScene()) {
        place = {BossDoorCameraX, BossDoorCameraY};
      } else if (InGameCutsceneInfo::IsInCutscene()) {
        place = InGameCutsceneInfo::CameraPosition();
      }
    }
    if (CameraController* controller = cameraController.Get()) {
      engine::Transform& camera = controller->Transform();
      camera.SetPosition({place.x, place.y, camera.Position().z});
    }
  }

  if (CameraController* controller = cameraController.Get()) controller->SceneInit();
  if (CameraTarget* target = cameraTarget.Get()) target->SceneInit();
  if (SceneColorManager* grading = sceneColorManager.Get()) grading->SceneInit();
  if (SceneParticlesController* particles = sceneParticles_.Get()) particles->SceneInit();
}

void GameCameras::MoveMenuToHUDCamera() {
  UIManager* ui = UIManager::instance();
  if (engine::UiCanvas* canvas = ui != nullptr ? ui->UICanvas.Get() : nullptr) {
    canvas->worldCamera = hudCamera;
    canvas->renderMode = engine::UiRenderMode::Camera;
  }
  // Cleared and set rather than flipped, so that a second call changes nothing.
  if (engine::Camera* main = mainCamera.Get()) main->layerMask &= ~MenuLayerMask;
  // The mask is bit 27 alone, so the other layers are untouched: a main mask of 0x8000001 becomes
  // 0x1, a HUD mask of 0x20 becomes 0x8000020.
  if (engine::Camera* hud = hudCamera.Get()) hud->layerMask |= MenuLayerMask;
}

// Acts only in a non-gameplay scene that is neither stag travel nor a boss door and doesn't ask to
// keep the HUD camera. The game manager is looked up when gm is empty, so set-up need not have
// run.
void GameCameras::DisableHUDCamIfAllowed() {
  GameManager* manager = gm ? gm.Get() : GameManager::instance();
  engine::Camera* hud = hudCamera.Get();
  if (manager == nullptr || hud == nullptr) return;
  if (manager->IsNonGameplayScene() && !manager->IsStagTravelScene() && !manager->IsBossDoorScene() &&
      !manager->ShouldKeepHUDCameraActive()) {
    hud->Object().SetActive(false);
  }
}

// With depth-only clearing the HUD camera draws over the main camera's picture. When the main
// camera is off that picture is not drawn, so the HUD camera clears to opaque black itself.
// clearColor needs no reset afterwards, since depth-only clearing doesn't use it.
void GameCameras::SetMainCameraActive(bool value) {
  if (engine::Camera* main = mainCamera.Get()) main->SetEnabled(value);
  engine::Camera* hud = hudCamera.Get();
  if (hud == nullptr) return;
  if (value) {
    hud->clearMode = engine::ClearMode::DepthOnly;
  } else {
    hud->clearMode = engine::ClearMode::SolidColor;
    hud->clearColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
  }
}

void GameCameras::StopCameraShake() {
  if (engine::Machine* shake = cameraShakeFSM.Get()) shake->SendEvent("CANCEL SHAKE");
}

void GameCameras::ResumeCameraShake() {
  if (engine::Machine* shake = cameraShakeFSM.Get()) shake->SendEvent("RESUME SHAKE");
}

void GameCameras::DisableImageEffects() {
  engine::Camera* main = mainCamera.Get();
  if (main != nullptr) {
    if (FastNoise* noise = main->Object().Get<FastNoise>()) noise->SetEnabled(false);
    if (engine::BloomEffect* bloom = main->Object().Get<engine::BloomEffect>()) bloom->SetEnabled(false);
  }
  if (engine::ColorCurvesEffect* curves = colorCorrectionCurves.Get()) curves->SetEnabled(false);
}

// Only the colour curves are switched back on here; the other effects are left to the controller,
// which gets both flags.
void GameCameras::EnableImageEffects(bool isGameplayLevel, bool isBloomForced) {
  if (engine::ColorCurvesEffect* curves = colorCorrectionCurves.Get()) curves->SetEnabled(true);
  if (CameraController* controller = cameraController.Get()) {
    controller->ApplyEffectConfiguration(isGameplayLevel, isBloomForced);
  }
}

void GameCameras::SetOverscan(float value) {
  if (!init) SetupGameRefs();
  // The delay follows the time scale: 0.33 at normal speed, 0.165 at half speed.
  engine::CallLater(*this, "TestParentForPosition", 0.33f * engine::Time::TimeScale());
  // Set-up may have run before there was a UI manager, so the scaler is looked up again while it
  // is missing.
  if (!canvasScaler) {
    if (UIManager* ui = UIManager::instance()) canvasScaler = ui->canvasScaler;
  }
  const int screenWidth = engine::Screen::Width();
  // A screen without width has no ratio: the menu's resolution stays as it was.
  if (engine::UiCanvasScaler* scaler = canvasScaler.Get(); scaler != nullptr && screenWidth > 0) {
    // The casts keep this from being an integer division, which would give 0 on a landscape
    // screen. An overscan of 0 yields 1920 by 1080; 0.1 on a 1920 by 1080 screen has the ratio
    // 0.5625 and yields 1706 by 959.625.
    const float ratio = static_cast<float>(engine::Screen::Height()) / static_cast<float>(screenWidth);
    scaler->referenceResolution = {(1.0f - value) * 1920.0f + value * -220.0f,
                                   (1.0f - value) * 1080.0f + value * -220.0f * ratio};
  }
  if (ForceCameraAspect* aspect = forceCameraAspect.Get()) {
    aspect->scaleAdjust = value;
    aspect->AutoScaleViewport();
  }
  if (gs != nullptr) gs->overScanAdjustment = value;
}

void GameCameras::TestParentForPosition() {
  engine::Transform* parent = cameraParent.Get();
  if (parent == nullptr) return;
  const engine::Vec3 local = parent->LocalPosition();
  if (local.z != 0.0f) parent->SetLocalPosition({local.x, local.y, 0.0f});
}

REFLECT_TYPE(GameCameras, engine::Component) {
  REFLECT_FIELD(hudCamera);
  REFLECT_FIELD(mainCamera);
  REFLECT_FIELD(cameraController);
  REFLECT_FIELD(cameraTarget);
  REFLECT_FIELD(forceCameraAspect);
  REFLECT_FIELD(cameraFadeFSM);
  REFLECT_FIELD(cameraShakeFSM);
  REFLECT_FIELD(soulOrbFSM);
  REFLECT_FIELD(soulVesselFSM);
  REFLECT_FIELD(openStagFSM);
  REFLECT_FIELD(colorCorrectionCurves);
  REFLECT_FIELD(sceneColorManager);
  REFLECT_FIELD(brightnessEffect);
  REFLECT_FIELD(sceneParticlesPrefab);
  REFLECT_FIELD(spriteCam);
  REFLECT_FIELD(hudCanvas);
  REFLECT_FIELD(cameraParent);
  REFLECT_FIELD(geoCounter);
  REFLECT_FIELD_NOSAVE(gm);
  REFLECT_FIELD_NOSAVE(canvasScaler);
  REFLECT_FIELD_NOSAVE(init);
  REFLECT_METHOD(SceneInit);
  REFLECT_METHOD(MoveMenuToHUDCamera);
  REFLECT_METHOD(DisableHUDCamIfAllowed);
  REFLECT_METHOD(SetMainCameraActive);
  REFLECT_METHOD(StopCameraShake);
  REFLECT_METHOD(ResumeCameraShake);
  REFLECT_METHOD(DisableImageEffects);
  REFLECT_METHOD(SetOverscan);
  // SetOverscan names this method in a string, so a rename must change both places.
  REFLECT_METHOD(TestParentForPosition);
}
