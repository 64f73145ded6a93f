#include "tests/support/GameRoomTest.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/platform/Prefs.h"
#include "flow/GameManager.h"
#include "foundation/CoreLoop.h"
#include "foundation/ObjectPool.h"
#include "input/InputHandler.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "persistence/SceneData.h"

namespace testsupport {

void GameRoomTest::SetUp() {
  EngineTest::SetUp();
  CoreLoop::Init();
  Platform::Init();
  PlayerData::instance(nullptr);
  SceneData::instance(nullptr);
  engine::Prefs::SetString("lastSystemVersion_InputHandler", "1.5.12620");
  engine::World::SetActiveScene(engine::World::AddScene("Room_A", 1));
  engine::SceneObject& object = engine::SceneObject::Create("_GameManager");
  object.KeepAcrossLoads();
  gm = &object.AddComponent<GameManager>();
  data = std::make_shared<PlayerData>();
  gm->playerData = data;
  PlayerData::instance(data);
  gm->inputHandler = engine::Ref<InputHandler>(&object.AddComponent<InputHandler>());
  object.AddComponent<ObjectPool>();
  Step1();
  log.Clear();
}

void GameRoomTest::TearDown() {
  PlayerData::instance(nullptr);
  SceneData::instance(nullptr);
  EngineTest::TearDown();
}

void GameRoomTest::Run(double seconds) {
  const double end = engine::Time::NowDouble() + seconds - 1e-6;
  while (engine::Time::NowDouble() < end) Step1();
}

engine::SoundClip& GameRoomTest::Clip(const std::string& name, double seconds) {
  clips_.push_back(engine::SoundClip::OfLength(name, seconds, 1000));
  return *clips_.back();
}

engine::Machine& GameRoomTest::Hearing(engine::SceneObject& o, const std::vector<std::string>& events,
                                       const std::string& name) {
  engine::Machine& m = o.AddComponent<engine::Machine>();
  if (!name.empty()) m.SetName(name);
  std::vector<std::string> states{"Idle"};
  states.insert(states.end(), events.begin(), events.end());
  for (const std::string& state : states) {
    engine::State& s = m.AddState(state);
    for (const std::string& e : events) s.AddTransition(e, e);
  }
  m.SetStartState("Idle");
  return m;
}

}  // namespace testsupport
