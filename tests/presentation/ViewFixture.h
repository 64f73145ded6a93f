#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/sprites/PixelCamera.h"
#include "persistence/GameSettings.h"
#include "presentation/BlurManager.h"
#include "presentation/ForceCameraAspect.h"
#include "presentation/GameCameras.h"
#include "presentation/LightBlurredBackground.h"
#include "tests/flow/SceneEntryFixture.h"

namespace viewtest {

// A gameplay room with a game manager and a camera hub as the title scene makes it: the scene
// camera (toolkit field of view 38, at z = -38, far plane 1000) with its aspect forcer, the HUD
// camera (half height 8.4) with the top-left anchor, the clear camera, and on the hub the light
// blurred background (authored off, texture height 360) with its manager. The screen is 16:9.
class ViewTest : public flowtest::SceneEntryTest {
 protected:
  static constexpr float StartFov = 38.0f;
  static constexpr float StartHudSize = 8.4f;
  static constexpr float SceneCameraZ = -38.0f;
  static constexpr float FarPlane = 1000.0f;

  void SetUp() override {
    SceneEntryTest::SetUp();
    engine::Screen::SetSize(1920, 1080);
    hubObject = &engine::SceneObject::Create("_GameCameras");
    // Built inactive, so that every component is created with its fields in place, as a scene
    // file would create it.
    hubObject->SetActive(false);
    hub = &hubObject->AddComponent<GameCameras>();
    blur = &hubObject->AddComponent<LightBlurredBackground>();
    blur->SetEnabled(false);
    blur->clipEpsilon = 0.5f;
    blurManager = &hubObject->AddComponent<BlurManager>();
    blurManager->baseHeight = 360;
    blurManager->largeConsoleHeight = 720;

    engine::SceneObject& sceneObject = engine::SceneObject::Create("Camera_Main");
    sceneObject.Transform().SetParent(&hubObject->Transform(), false);
    sceneObject.Transform().SetPosition({20.0f, 10.0f, SceneCameraZ});
    sceneCamera = &sceneObject.AddComponent<engine::Camera>();
    sceneCamera->farPlane = FarPlane;
    toolkit = &sceneObject.AddComponent<engine::PixelCamera>();
    toolkit->fieldOfView = StartFov;
    forcer = &sceneObject.AddComponent<ForceCameraAspect>();

    engine::SceneObject& hudObject = engine::SceneObject::Create("HudCamera");
    hudObject.Transform().SetParent(&hubObject->Transform(), false);
    hudCamera = &hudObject.AddComponent<engine::Camera>();
    hudCamera->ortho = true;
    hudCamera->orthoHalfHeight = StartHudSize;
    hudCamera->depth = 10.0f;
    engine::SceneObject& anchorObject = engine::SceneObject::Create("AnchorTopLeft");
    anchorObject.Transform().SetParent(&hudObject.Transform(), false);
    anchor = &anchorObject.Transform();

    engine::SceneObject& clearObject = engine::SceneObject::Create("ClearCamera");
    clearObject.Transform().SetParent(&hubObject->Transform(), false);
    clearCamera = &clearObject.AddComponent<engine::Camera>();
    clearCamera->depth = -10.0f;

    forcer->clearCamera = engine::Ref<engine::Camera>(clearCamera);
    forcer->anchorTopLeft = engine::Ref<engine::Transform>(anchor);
    hub->mainCamera = engine::Ref<engine::Camera>(sceneCamera);
    hub->hudCamera = engine::Ref<engine::Camera>(hudCamera);
    hub->spriteCam = engine::Ref<engine::PixelCamera>(toolkit);
    hub->forceCameraAspect = engine::Ref<ForceCameraAspect>(forcer);
    // The hub's own references to the flow are not under test here.
    hub->init = true;
    hub->gm = engine::Ref<GameManager>(manager);
    hub->gs = manager->gameSettings;
    settings().shaderQuality = ShaderQualities::High;
    hubObject->SetActive(true);
  }

  void TearDown() override {
    engine::Screen::SetSize(1920, 1080);
    SceneEntryTest::TearDown();
  }

  GameSettings& settings() { return *manager->gameSettings; }

  engine::SceneObject* hubObject = nullptr;
  GameCameras* hub = nullptr;
  LightBlurredBackground* blur = nullptr;
  BlurManager* blurManager = nullptr;
  engine::Camera* sceneCamera = nullptr;
  engine::PixelCamera* toolkit = nullptr;
  ForceCameraAspect* forcer = nullptr;
  engine::Camera* hudCamera = nullptr;
  engine::Transform* anchor = nullptr;
  engine::Camera* clearCamera = nullptr;
};

}  // namespace viewtest
