#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/sprites/TileMap.h"
#include "presentation/CameraController.h"
#include "presentation/CameraShake.h"
#include "presentation/CameraTarget.h"
#include "presentation/GameCameras.h"
#include "tests/flow/SceneEntryFixture.h"

namespace cameratest {

// A gameplay room ("Room_A") with a game manager, a camera hub whose gameplay camera looks
// along +z from z = -38 at a target on z = 0, and a hero made on demand.
class CameraTest : public flowtest::SceneEntryTest {
 protected:
  void SetUp() override {
    SceneEntryTest::SetUp();
    CameraShake::Init();
    hubObject = &engine::SceneObject::Create("_GameCameras");
    hub = &hubObject->AddComponent<GameCameras>();
    engine::SceneObject& parent = engine::SceneObject::Create("CameraParent");
    parent.Transform().SetParent(&hubObject->Transform(), false);
    engine::SceneObject& cameraObject = engine::SceneObject::Create("Camera_Main");
    cameraObject.Transform().SetParent(&parent.Transform(), false);
    cameraObject.Transform().SetPosition({20.0f, 10.0f, -38.0f});
    mainCamera = &cameraObject.AddComponent<engine::Camera>();
    mainCamera->ortho = true;
    controller = &cameraObject.AddComponent<CameraController>();
    engine::SceneObject& targetObject = engine::SceneObject::Create("CameraTarget");
    targetObject.Transform().SetParent(&hubObject->Transform(), false);
    target = &targetObject.AddComponent<CameraTarget>();
    target->cameraCtrl = engine::Ref<CameraController>(controller);
    target->dampTimeNormal = 0.2f;
    controller->camTarget = engine::Ref<CameraTarget>(target);
    controller->dampTime = 0.1f;
    hub->mainCamera = engine::Ref<engine::Camera>(mainCamera);
    hub->cameraController = engine::Ref<CameraController>(controller);
    hub->cameraTarget = engine::Ref<CameraTarget>(target);
  }

  // The room's tile map, width by height units.
  void MakeRoom(int width, int height) {
    engine::SceneObject& object = engine::SceneObject::Create("TileMap");
    object.tag = "TileMap";
    auto& map = object.AddComponent<engine::TileMap>();
    map.width = width;
    map.height = height;
    manager->tilemap = engine::Ref<engine::TileMap>(&map);
  }

  // A hero standing still at `position` whose own passes are off, so the test alone moves it
  // and sets its states.
  HeroController& StillHero(engine::Vec2 position) {
    HeroController& made = MakeHero(position);
    made.SetEnabled(false);
    return made;
  }

  engine::Vec3 CameraAt() const { return controller->Transform().Position(); }
  engine::Vec3 TargetAt() const { return target->Transform().Position(); }
  void PlaceCamera(float x, float y) { controller->Transform().SetPosition({x, y, -38.0f}); }
  void PlaceTarget(float x, float y) { target->Transform().SetPosition({x, y, 0.0f}); }
  void PlaceHero(float x, float y) { hero->Transform().SetPosition({x, y, 0.0f}); }

  engine::SceneObject* hubObject = nullptr;
  GameCameras* hub = nullptr;
  engine::Camera* mainCamera = nullptr;
  CameraController* controller = nullptr;
  CameraTarget* target = nullptr;
};

}  // namespace cameratest
