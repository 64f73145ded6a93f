/*
 * Builds the scene objects that pickup tests share: a hero, asset-scene templates, tagged trigger
 * boxes, a fresh active room and a camera hub. MakeHero and KillShakeHub step the game once
 * themselves, so what they return has already lived through a frame, while the other builders
 * leave the stepping to the test.
 */
#include "tests/world/PickupsTestKit.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "foundation/ObjectPool.h"
#include "hero/HeroAnimationController.h"
#include "hero/HeroController.h"
#include "presentation/GameCameras.h"

namespace worldtest {

HeroController& PickupsTest::MakeHero(engine::Vec3 position) {
  engine::SceneObject& o = engine::SceneObject::Create("Hero_1");
  o.KeepAcrossLoads();
  o.Transform().SetPosition(position);
  o.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
  o.AddComponent<HeroAnimationController>();
  hero = &o.AddComponent<HeroController>();
  Step1();
  // Anything logged while the hero started is dropped, so log checks in a test count only what
  // follows this call.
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

void PickupsTest::EnterScene(const std::string& name) {
  // Remembered before the switch, because ActiveScene() answers the new room afterwards. The old
  // room goes last, so there is an active scene throughout.
  engine::Scene* previous = &engine::World::ActiveScene();
  engine::World::SetActiveScene(engine::World::AddScene(name, 2));
  engine::World::RemoveScene(*previous);
}

int PickupsTest::Spawned(engine::SceneObject& prefab) const { return ObjectPool::CountSpawned(&prefab); }

engine::Machine& PickupsTest::KillShakeHub() {
  engine::SceneObject& hub = engine::SceneObject::Create("_GameCameras");
  engine::Machine& shake = hub.AddComponent<engine::Machine>();
  shake.SetName("CameraShake");
  // "Kill Shake" has no way out, so a test can still read it frames later.
  shake.AddState("Idle").AddTransition("EnemyKillShake", "Kill Shake");
  shake.AddState("Kill Shake");
  GameCameras& cameras = hub.AddComponent<GameCameras>();
  Step1();
  cameras.cameraShakeFSM = engine::Ref<engine::Machine>(&shake);
  return shake;
}

}  // namespace worldtest
