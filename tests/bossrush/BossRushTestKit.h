#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec3.h"
#include "tests/support/GameRoomTest.h"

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

// The game room as the boss-rush hub, with boss scenes, sequences, animator graphs, the hero
// and the camera hub. Assets made here live as long as the test.
class BossRushTest : public testsupport::GameRoomTest {
 protected:
  BossRushTest();
  ~BossRushTest() override;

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
  // A child object of `parent` (or a root) that starts active or not.
  static engine::SceneObject& Child(engine::SceneObject* parent, const std::string& name, bool active = true);

  engine::Machine* roarLock = nullptr;
  engine::Machine* shake = nullptr;
  engine::Machine* hud = nullptr;

 private:
  std::deque<std::unique_ptr<BossScene>> scenes_;
  std::deque<std::unique_ptr<BossSequence>> sequences_;
  std::deque<std::unique_ptr<engine::AnimatorGraph>> graphs_;
};

}  // namespace bossrushtest
