#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec3.h"
#include "tests/support/TestWorld.h"

namespace engine {
class Machine;
class Shape2D;
class StateAnimator;
}  // namespace engine
class BossScene;
class BossSequence;
class GameManager;
class HeroController;
class PlayerData;

namespace bossrushtest {

// The boss-rush hub "Room_A" with a game manager and its own player data, the scene data, the
// platform (for the status records) and the object pool, stepped at 0.02 s a frame. Assets
// made here live as long as the test.
class BossRushTest : public testsupport::EngineTest {
 protected:
  static constexpr double Step = 0.02;

  BossRushTest();
  ~BossRushTest() override;
  void SetUp() override;
  void TearDown() override;

  void Step1(int count = 1) { Frames(count, Step); }
  // Runs frames until `seconds` of game time have passed.
  void Run(double seconds);

  // A boss scene asset named `name` for the engine scene "Scene_" + name.
  BossScene& Scene(const std::string& name);
  // A scene that stays locked: its one test asks for "hasDash", which a new game lacks.
  BossScene& LockedScene(const std::string& name);
  BossSequence& Sequence(const std::string& name, const std::vector<BossScene*>& scenes);

  // A hero standing in position, tagged "Player", with a "Roar Lock" machine that shows the last
  // roar event it heard as its state.
  HeroController& MakeHero();
  // The camera hub: its shake machine shows the last of "BigShake", "StopRumble" it heard
  // and carries the rumble bools; its HUD canvas shows the last of "IN", "OUT".
  void MakeCameras();
  // A collider on an object tagged `tag`, to hand to the trigger notices.
  engine::Shape2D& Toucher(const std::string& tag);
  // A graph of one layer with these states, each `length` seconds long, the first the default.
  engine::AnimatorGraph& Graph(const std::vector<std::string>& states, float length);
  engine::StateAnimator& Animate(engine::SceneObject& object, engine::AnimatorGraph& graph);
  static bool IsPlaying(const engine::StateAnimator& animator, const std::string& state);
  engine::SoundClip& Clip(const std::string& name, double seconds);
  // A child object of `parent` (or a root) that starts active or not.
  static engine::SceneObject& Child(engine::SceneObject* parent, const std::string& name, bool active = true);

  // A machine whose state is the last of `events` it heard ("Idle" before any).
  static engine::Machine& Hearing(engine::SceneObject& o, const std::vector<std::string>& events,
                                  const std::string& name = "");

  GameManager* gm = nullptr;
  std::shared_ptr<PlayerData> data;
  HeroController* hero = nullptr;
  engine::Machine* roarLock = nullptr;
  engine::Machine* shake = nullptr;
  engine::Machine* hud = nullptr;

 private:
  std::deque<std::unique_ptr<BossScene>> scenes_;
  std::deque<std::unique_ptr<BossSequence>> sequences_;
  std::deque<std::unique_ptr<engine::AnimatorGraph>> graphs_;
  std::vector<std::unique_ptr<engine::SoundClip>> clips_;
};

}  // namespace bossrushtest
