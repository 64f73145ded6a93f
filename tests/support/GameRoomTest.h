#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace engine {
class Machine;
}
class GameManager;
class HeroController;
class PlayerData;

namespace testsupport {

// A room "Room_A" with a game manager holding its own player data and input handler, and the
// object pool, stepped at 0.02 s a frame (one physics step each). Clips made here live as long
// as the test.
class GameRoomTest : public EngineTest {
 protected:
  static constexpr double Step = 0.02;

  void SetUp() override;
  void TearDown() override;

  void Step1(int count = 1) { Frames(count, Step); }
  // Runs frames until `seconds` of game time have passed.
  void Run(double seconds);

  engine::SoundClip& Clip(const std::string& name, double seconds);
  // A machine whose state is the last of `events` it heard ("Idle" before any).
  static engine::Machine& Hearing(engine::SceneObject& o, const std::vector<std::string>& events,
                                  const std::string& name = "");

  GameManager* gm = nullptr;
  std::shared_ptr<PlayerData> data;
  HeroController* hero = nullptr;

 private:
  std::vector<std::unique_ptr<engine::SoundClip>> clips_;
};

}  // namespace testsupport
