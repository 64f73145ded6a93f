#include "tests/world/PickupsTestKit.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/platform/Prefs.h"
#include "flow/GameManager.h"
#include "foundation/CoreLoop.h"
#include "foundation/ObjectPool.h"
#include "hero/HeroAnimationController.h"
#include "hero/HeroController.h"
#include "input/InputHandler.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "persistence/SceneData.h"
#include "presentation/GameCameras.h"

namespace worldtest {

void PickupsTest::SetUp() {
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

void PickupsTest::TearDown() {
  PlayerData::instance(nullptr);
  SceneData::instance(nullptr);
  EngineTest::TearDown();
}

void PickupsTest::Run(double seconds) {
  const double end = engine::Time::NowDouble() + seconds - 1e-6;
  while (engine::Time::NowDouble() < end) Step1();
}

HeroController& PickupsTest::MakeHero(engine::Vec3 position) {
  engine::SceneObject& o = engine::SceneObject::Create("Hero_1");
  o.KeepAcrossLoads();
  o.Transform().SetPosition(position);
  o.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
  o.AddComponent<HeroAnimationController>();
  hero = &o.AddComponent<HeroController>();
  Step1();
  log.Clear();
  return *hero;
}

engine::SceneObject& PickupsTest::Template(const std::string& name) {
  return engine::SceneObject::CreateIn(engine::World::AssetScene(), name, true);
}

engine::SceneObject& PickupsTest::TriggerBox(const std::string& tag, engine::Vec3 position, float size) {
  engine::SceneObject& o = engine::SceneObject::Create(tag + " Area");
  o.tag = tag;
  o.Transform().SetPosition(position);
  auto& box = o.AddComponent<engine::BoxShape>();
  box.SetSize({size, size});
  box.SetTrigger(true);
  return o;
}

engine::SoundClip& PickupsTest::Clip(const std::string& name, double seconds) {
  clips_.push_back(engine::SoundClip::OfLength(name, seconds, 1000));
  return *clips_.back();
}

void PickupsTest::EnterScene(const std::string& name) {
  engine::Scene* previous = &engine::World::ActiveScene();
  engine::World::SetActiveScene(engine::World::AddScene(name, 2));
  engine::World::RemoveScene(*previous);
}

int PickupsTest::Spawned(engine::SceneObject& prefab) const { return ObjectPool::CountSpawned(&prefab); }

engine::Machine& PickupsTest::KillShakeHub() {
  engine::SceneObject& hub = engine::SceneObject::Create("_GameCameras");
  engine::Machine& shake = hub.AddComponent<engine::Machine>();
  shake.SetName("CameraShake");
  shake.AddState("Idle").AddTransition("EnemyKillShake", "Kill Shake");
  shake.AddState("Kill Shake");
  GameCameras& cameras = hub.AddComponent<GameCameras>();
  Step1();
  cameras.cameraShakeFSM = engine::Ref<engine::Machine>(&shake);
  return shake;
}

}  // namespace worldtest
