#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/GlobalEnums.h"
#include "presentation/SceneParticles.h"

class GameManager;
class SceneManager;
class GameCameras;

// The per-zone ambient particles of rooms; the camera hub makes one per run from its template.
class SceneParticlesController : public engine::Component {
 public:
  SceneParticles defaultParticles;
  std::vector<SceneParticles> sceneParticles;
  engine::Ref<GameManager> gm;
  engine::Ref<SceneManager> sm;
  engine::Ref<GameCameras> gc;
  bool foundMatch = false;
  GlobalEnums::MapZone sceneParticleZoneType = GlobalEnums::MapZone::NONE;

  // Called by the camera hub at the start of every room.
  void SceneInit();
  void EnableParticles();
  void DisableParticles();

 private:
  void BeginScene();
};
