#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec3.h"
#include "tests/support/GameRoomTest.h"

namespace engine {
class Machine;
}

class GameManager;
class HeroController;
class PlayerData;

namespace worldtest {

// The game room with a weightless hero, templates for the pool, trigger boxes and the camera
// hub's kill shake.
class PickupsTest : public testsupport::GameRoomTest {
 protected:
  HeroController& MakeHero(engine::Vec3 position);
  // A template in the asset scene, which runs no lifecycle; the pool copies it.
  engine::SceneObject& Template(const std::string& name);
  // A static trigger box of `size` at `position`, tagged `tag`.
  engine::SceneObject& TriggerBox(const std::string& tag, engine::Vec3 position, float size = 1.0f);
  // Loads a fresh room of that name as the active scene.
  void EnterScene(const std::string& name);
  // Spawned copies of `prefab` now out of the pool.
  int Spawned(engine::SceneObject& prefab) const;
  // A "_GameCameras" hub whose camera-shake machine goes from "Idle" to "Kill Shake" on
  // "EnemyKillShake"; steps once so the cameras start before the machine is handed to them.
  engine::Machine& KillShakeHub();
};

}  // namespace worldtest
