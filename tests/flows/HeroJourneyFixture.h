#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputKey.h"
#include "engine/input/InputScript.h"
#include "engine/input/Key.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "flow/GameManager.h"
#include "flow/SceneAdditiveLoadConditional.h"
#include "hero/HeroBox.h"
#include "hero/HeroController.h"
#include "hero/HeroControllerStates.h"
#include "input/HeroActions.h"
#include "input/InputHandler.h"
#include "persistence/PlayerData.h"
#include "tests/flow/GameManagerFixture.h"

namespace flowstest {

// Where the hero's position stands above the ground it rests on.
constexpr float StandHeight = 0.72f;
constexpr double Dt = 0.02;

// The sample world's two solid rooms under the world's gravity. Room_C: a floor at y 0 with a
// shaft at x -11..-9 holding the bottom gate bot1, the right gate right1 at x 19 and a bench at
// x 5. Room_D: a floor at y 0, the left gate left1 at x -19, the top gate top1 at (0, 14), the
// door door1 at x 5 with its hazard marker at x 3, spikes over x 9..11 and a crawler at x -8.
class HeroJourneyTest : public flowtest::GameManagerTest {
 protected:
  engine::EngineConfig Config() override {
    engine::EngineConfig config = GameManagerTest::Config();
    config.dataFolder = EMBERWAKE_SAMPLE_DATA;
    return config;
  }

  void SetUp() override {
    GameManagerTest::SetUp();
    SceneAdditiveLoadConditional::additiveSceneLoads.clear();
    SceneAdditiveLoadConditional::loadInSequence = false;
    engine::Physics2D::SetGravity({0.0f, -60.0f});
    engine::Scenes::Load("Menu_Title");
    Frames(1);
    manager = GameManager::UnsafeInstance();
    ASSERT_NE(manager, nullptr) << "the title scene brings the game manager";
    manager->profileID = 1;
    engine::SceneObject* heroTemplate = engine::Assets::Template("Hero");
    ASSERT_NE(heroTemplate, nullptr);
    heroObject = &engine::Instantiate(*heroTemplate);
    Frames(1);
    hero = HeroController::SilentInstance();
    ASSERT_NE(hero, nullptr);
    HeroActions& actions = *manager->inputHandler->inputActions;
    actions.left.AddBinding(engine::InputKey::LeftArrow);
    actions.right.AddBinding(engine::InputKey::RightArrow);
  }

  void TearDown() override {
    engine::InputScript::ReleaseAll();
    HeroBox::inactive = false;
    GameManager::SceneTransitionBegan.Clear();
    GameManagerTest::TearDown();
  }

  bool StepUntil(const std::function<bool()>& done, int limit = 600) {
    for (int frames = 0; frames < limit; ++frames) {
      if (done()) return true;
      Frames(1, Dt);
    }
    return done();
  }
  bool PlayingIn(const std::string& room) {
    return engine::Scenes::Active().Name() == room && !manager->IsInSceneTransition &&
           manager->gameState == GlobalEnums::GameState::PLAYING && hero->acceptingInput &&
           hero->transitionState == HeroTransitionState::WAITING_TO_TRANSITION;
  }
  // Steps until the hero walks into the next room and is handed control there.
  void ArriveIn(const std::string& room) {
    ASSERT_TRUE(StepUntil([&] { return PlayingIn(room); }))
        << "in " << engine::Scenes::Active().Name() << " state " << static_cast<int>(manager->gameState)
        << " transition " << static_cast<int>(hero->transitionState) << " "
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
  }
  void Place(float x, float y) {
    heroObject->Transform().SetPosition({x, y, heroObject->Transform().Position().z});
    heroObject->Get<engine::Body2D>()->SetVelocity({0.0f, 0.0f});
  }
  engine::Vec3 At() const { return heroObject->Transform().Position(); }
  // Holds a direction until a transition starts, then lets go.
  void WalkUntilTransition(engine::Key key) {
    engine::InputScript::Press(key);
    ASSERT_TRUE(StepUntil([&] { return manager->IsInSceneTransition; }, 300)) << "x " << At().x;
    engine::InputScript::Release(key);
  }

  GameManager* manager = nullptr;
  engine::SceneObject* heroObject = nullptr;
  HeroController* hero = nullptr;
};

}  // namespace flowstest
