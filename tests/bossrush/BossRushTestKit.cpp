/*
 * Builds the objects that the boss-rush tests share and keeps the assets among them alive. Scenes,
 * sequences and animator graphs are made on the heap and owned by the fixture, so tests hold plain
 * references to them. The hero and the camera hub are scene objects instead, and their listening
 * machines are left in `roarLock`, `shake` and `hud` for a test to read. Those three pointers stay
 * null until MakeHero or MakeCameras has run.
 */
#include "tests/bossrush/BossRushTestKit.h"

#include "bossrush/BossScene.h"
#include "bossrush/BossSequence.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "hero/HeroAnimationController.h"
#include "hero/HeroController.h"
#include "presentation/GameCameras.h"

namespace bossrushtest {

BossRushTest::BossRushTest() = default;
BossRushTest::~BossRushTest() = default;

BossScene& BossRushTest::Scene(const std::string& name) {
  // Each asset has its own heap block, so a returned reference stays valid while further scenes
  // are added. Sequences and variants refer to scenes by address and depend on this.
  scenes_.push_back(std::make_unique<BossScene>());
  BossScene& scene = *scenes_.back();
  scene.name = name;
  scene.sceneName = "Scene_" + name;
  return scene;
}

BossScene& BossRushTest::LockedScene(const std::string& name) {
  BossScene& scene = Scene(name);
  BossScene::BossTest test;
  // A scene with this single failing test has nothing else to unlock it. A test that pushes a
  // second, passing entry into `bossTests` unlocks the scene.
  test.boolTests.push_back({"hasDash", true});
  scene.bossTests.push_back(test);
  return scene;
}

BossSequence& BossRushTest::Sequence(const std::string& name, const std::vector<BossScene*>& scenes) {
  sequences_.push_back(std::make_unique<BossSequence>());
  BossSequence& sequence = *sequences_.back();
  sequence.name = name;
  // The order of the list is the order of play, and a scene's position in it is the index that the
  // run reports.
  for (BossScene* scene : scenes) sequence.bossScenes.emplace_back(scene);
  return sequence;
}

HeroController& BossRushTest::MakeHero() {
  engine::SceneObject& o = engine::SceneObject::Create("Hero_1");
  o.tag = "Player";
  o.KeepAcrossLoads();
  o.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
  o.AddComponent<HeroAnimationController>();
  hero = &o.AddComponent<HeroController>();
  roarLock = &Hearing(o, {"ROAR ENTER", "ROAR EXIT"}, "Roar Lock");
  roarLock->Variables().Add("Roar Object", engine::VarType::GameObject);
  Step1();
  // Set after the step, once the new components have had a frame to start. The log is cleared
  // last, so a test sees no lines from the set-up.
  hero->isHeroInPosition = true;
  log.Clear();
  return *hero;
}

void BossRushTest::MakeCameras() {
  engine::SceneObject& hub = engine::SceneObject::Create("_GameCameras");
  hub.KeepAcrossLoads();
  shake = &Hearing(hub, {"BigShake", "StopRumble"}, "CameraShake");
  for (const char* rumble : {"RumblingSmall", "RumblingMed", "RumblingBig"}) {
    shake->Variables().Add(rumble, engine::VarType::Bool);
  }
  engine::SceneObject& canvas = Child(&hub, "HudCanvas");
  hud = &Hearing(canvas, {"IN", "OUT"});
  GameCameras& cameras = hub.AddComponent<GameCameras>();
  Step1();
  // The references are filled in only after the step, so code that runs in the hub's first frame
  // does not find them yet.
  cameras.cameraShakeFSM = engine::Ref<engine::Machine>(shake);
  cameras.hudCanvas = engine::Ref<engine::SceneObject>(&canvas);
  log.Clear();
}

engine::Shape2D& BossRushTest::Toucher(const std::string& tag) {
  engine::SceneObject& o = engine::SceneObject::Create("Toucher");
  o.tag = tag;
  o.Transform().SetPosition(engine::Vec3(50, 50, 0));
  return o.AddComponent<engine::BoxShape>();
}

engine::AnimatorGraph& BossRushTest::Graph(const std::vector<std::string>& states, float length) {
  graphs_.push_back(std::make_unique<engine::AnimatorGraph>());
  engine::AnimatorGraph& graph = *graphs_.back();
  graph.AddLayer("Base");
  for (const std::string& state : states) {
    engine::AnimState s;
    s.name = state;
    s.length = length;
    // Index 0 is the "Base" layer added above, and IsPlaying reads the same layer.
    graph.AddState(0, s);
  }
  return graph;
}

engine::StateAnimator& BossRushTest::Animate(engine::SceneObject& object, engine::AnimatorGraph& graph) {
  engine::StateAnimator& animator = object.AddComponent<engine::StateAnimator>();
  animator.SetGraph(engine::Ref<engine::AnimatorGraph>(&graph));
  return animator;
}

bool BossRushTest::IsPlaying(const engine::StateAnimator& animator, const std::string& state) {
  // Compares name hashes, because the current state is known here by its hash and not by its text.
  return animator.CurrentState(0).shortNameHash == engine::StateAnimator::NameHash(state);
}

engine::SceneObject& BossRushTest::Child(engine::SceneObject* parent, const std::string& name, bool active) {
  engine::SceneObject& o = engine::SceneObject::Create(name);
  if (parent != nullptr) o.Transform().SetParent(&parent->Transform(), false);
  o.SetActive(active);
  return o;
}


}  // namespace bossrushtest
