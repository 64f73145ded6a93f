#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "flow/TransitionPoint.h"
#include "hero/HeroAnimationController.h"
#include "hero/HeroController.h"
#include "tests/flow/GameManagerFixture.h"

namespace flowtest {

// A game manager in a gameplay room, with gates and a hero made on demand.
class SceneEntryTest : public GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    TransitionPoint::Init();
    TransitionPoint::lastEntered.clear();
    EnterScene("Room_A");
    manager = &MakeManager();
    data = std::make_shared<PlayerData>();
    manager->playerData = data;
    PlayerData::instance(data);
    // As during a transition: rooms made active here are started by the test, and the run did
    // not begin in them.
    manager->waitForManualLevelStart = true;
    manager->startedOnThisScene = false;
    Frames(1);
  }

  void TearDown() override {
    TransitionPoint::TransitionPoints.clear();
    GameManagerTest::TearDown();
  }

  // A gate with a 1 x 4 trigger at `position`, as a root of `scene` or a child of `parent`.
  TransitionPoint& MakeGate(const std::string& name, engine::Vec2 position, engine::Scene* scene = nullptr,
                            engine::SceneObject* parent = nullptr, engine::Vec2 size = {1.0f, 4.0f}) {
    engine::Scene& home = scene != nullptr ? *scene : engine::World::ActiveScene();
    engine::SceneObject& object = engine::SceneObject::CreateIn(home, name);
    if (parent != nullptr) object.Transform().SetParent(&parent->Transform(), false);
    object.Transform().SetPosition({position.x, position.y, 0.0f});
    auto& box = object.AddComponent<engine::BoxShape>();
    box.SetSize(size);
    box.SetTrigger(true);
    auto& gate = object.AddComponent<TransitionPoint>();
    // Entry gates here need no hazard point.
    gate.nonHazardGate = true;
    return gate;
  }

  // A root folder object of `scene`.
  engine::SceneObject& MakeRoot(const std::string& name, engine::Scene* scene = nullptr) {
    return engine::SceneObject::CreateIn(scene != nullptr ? *scene : engine::World::ActiveScene(), name);
  }

  // The hero on its layer with a 0.5 x 1 collider, floating (no gravity), kept across loads.
  HeroController& MakeHero(engine::Vec2 position = {0.0f, 0.0f}) {
    engine::SceneObject& object = engine::SceneObject::Create("Hero_1");
    object.tag = "Player";
    object.SetLayer(TransitionPoint::HeroLayer);
    object.KeepAcrossLoads();
    object.Transform().SetPosition({position.x, position.y, 0.0f});
    heroBody = &object.AddComponent<engine::Body2D>();
    heroBody->SetGravityScale(0.0f);
    heroBox = &object.AddComponent<engine::BoxShape>();
    heroBox->SetSize({0.5f, 1.0f});
    object.AddComponent<HeroAnimationController>();
    hero = &object.AddComponent<HeroController>();
    hero->RUN_SPEED = 8.0f;
    manager->SetupHeroRefs();
    return *hero;
  }

  engine::Vec3 HeroAt() const { return hero->Transform().Position(); }

  GameManager* manager = nullptr;
  std::shared_ptr<PlayerData> data;
  HeroController* hero = nullptr;
  engine::Body2D* heroBody = nullptr;
  engine::BoxShape* heroBox = nullptr;
};

}  // namespace flowtest
