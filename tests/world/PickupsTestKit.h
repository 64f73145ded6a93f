#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec3.h"
#include "tests/support/TestWorld.h"

namespace engine {
class Machine;
}

class GameManager;
class HeroController;
class PlayerData;

namespace worldtest {

// A room "Room_A" with a game manager and its own player data, the object pool, and a
// weightless hero, stepped at 0.02 s a frame (one physics step each).
class PickupsTest : public testsupport::EngineTest {
 protected:
  static constexpr double Step = 0.02;

  void SetUp() override;
  void TearDown() override;

  void Step1(int count = 1) { Frames(count, Step); }
  // Runs frames until `seconds` of game time have passed.
  void Run(double seconds);
  HeroController& MakeHero(engine::Vec3 position);
  // A template in the asset scene, which runs no lifecycle; the pool copies it.
  engine::SceneObject& Template(const std::string& name);
  // A static trigger box of `size` at `position`, tagged `tag`.
  engine::SceneObject& TriggerBox(const std::string& tag, engine::Vec3 position, float size = 1.0f);
  // A clip owned by the test.
  engine::SoundClip& Clip(const std::string& name, double seconds);
  // Loads a fresh room of that name as the active scene.
  void EnterScene(const std::string& name);
  // Spawned copies of `prefab` now out of the pool.
  int Spawned(engine::SceneObject& prefab) const;
  // A "_GameCameras" hub whose camera-shake machine goes from "Idle" to "Kill Shake" on
  // "EnemyKillShake"; steps once so the cameras start before the machine is handed to them.
  engine::Machine& KillShakeHub();

  GameManager* gm = nullptr;
  std::shared_ptr<PlayerData> data;
  HeroController* hero = nullptr;

 private:
  std::vector<std::unique_ptr<engine::SoundClip>> clips_;
};

}  // namespace worldtest
