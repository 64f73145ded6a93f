#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"
#include "persistence/GeoRockData.h"

namespace engine {
class Scene;
}  // namespace engine
class GameManager;

// Keeps a geo rock's remaining hits across visits. The rock's own state machine counts them
// in its int "Hits"; this copies that count to the scene data when the room's objects are
// saved and back into the machine when the room becomes the active scene.
class GeoRock : public engine::Component {
 public:
  // Empty `id` and `sceneName` are filled from the object's name and its scene's base name.
  GeoRockData geoRockData;
  engine::Ref<GameManager> gm;

  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  REFLECT_FRIEND;

  void SetMyID();
  void UpdateHitsLeftFromFSM();
  void LevelActivated();
  void SaveState();

  engine::Event<engine::Scene*, engine::Scene*>::Token sceneToken_ = 0;
  engine::Event<>::Token saveToken_ = 0;
};
