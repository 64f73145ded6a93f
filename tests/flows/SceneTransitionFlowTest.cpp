/*
 * Drives the game manager through gate transitions between the sample rooms and checks the order
 * of events, the timing and the state left behind. The fixture starts in Room_A with a manager in
 * PLAYING, and GateRequest builds the request that a test hands to BeginSceneTransition. Record
 * hooks the manager's and the loader's events and has to run before the request whose events are
 * wanted. Stepping frames then carries the transition on, and the tests compare the recorded steps
 * and times with the final scene and state. The last test puts a hero in the gate instead of
 * making the request itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "flow/GameManager.h"
#include "flow/SceneAdditiveLoadConditional.h"
#include "flow/SceneLoad.h"
#include "flow/SceneManager.h"
#include "flow/TransitionPoint.h"
#include "hero/HeroController.h"
#include "ui/menus/UIManager.h"
#include "tests/flow/GameManagerFixture.h"

namespace {

using GlobalEnums::GameState;

// The sample world's two rooms: Room_A's right gate leads to Room_B's left gate.
class SceneTransitionFlowTest : public flowtest::GameManagerTest {
 protected:
  engine::EngineConfig Config() override {
    engine::EngineConfig config = GameManagerTest::Config();
    config.dataFolder = EMBERWAKE_SAMPLE_DATA;
    return config;
  }

  void SetUp() override {
    GameManagerTest::SetUp();
    // These settings are static and outlive a test, so they are reset before the first scene load
    // to keep one test's additive loads out of the next.
    SceneAdditiveLoadConditional::additiveSceneLoads.clear();
    SceneAdditiveLoadConditional::loadInSequence = false;
    engine::Scenes::Load("Room_A");
    Frames(1);
    ASSERT_EQ(engine::Scenes::Active().Name(), "Room_A");
    manager = &MakeManager();
    // The menus hear the state of every room the hero enters.
    engine::SceneObject& menus = engine::SceneObject::Create("UIManager");
    // The transition unloads Room_A, and the menus have to outlast it to hear of the room entered
    // after it.
    menus.KeepAcrossLoads();
    menus.AddComponent<UIManager>();
    Frames(1);
    // PLAYING is the state the tests start from: the recorder expects the first step to carry it,
    // and a failed transition has to come back to it.
    manager->SetState(GameState::PLAYING);
  }

  void TearDown() override {
    // The event is static while the handlers added by Record hold a pointer to this fixture, so
    // they must go before the fixture does.
    GameManager::SceneTransitionBegan.Clear();
    GameManagerTest::TearDown();
  }

  // The gate is left1 whatever the scene, which suits Room_B. The requests for other scenes are
  // expected to be refused or to fail before a gate matters.
  std::shared_ptr<GameManager::SceneLoadInfo> GateRequest(const std::string& scene) {
    auto info = std::make_shared<GameManager::SceneLoadInfo>();
    info->SceneName = scene;
    info->EntryGateName = "left1";
    info->HeroLeaveDirection = GlobalEnums::GatePosition::right;
    info->WaitForSceneTransitionCameraFade = true;
    return info;
  }

  // Records each level event and loader event with the game state and the frame it came in.
  void Record() {
    // Handlers take their own copy of this lambda, since the local one ends when Record returns.
    // An entry is the event name, an @ and the state's number, so a state numbered 4 would give
    // "UnloadingLevel@4".
    auto note = [this](std::string what) {
      steps.push_back(what + "@" + std::to_string(static_cast<int>(manager->gameState)));
    };
    manager->SavePersistentObjects.Add([note] { note("SavePersistentObjects"); });
    manager->UnloadingLevel.Add([note] { note("UnloadingLevel"); });
    manager->DestroyPersonalPools.Add([this, note] {
      note("DestroyPersonalPools");
      poolsDestroyedAt = engine::Time::UnscaledNow();
      roomBLoadedAtPoolDestroy = engine::Scenes::ByName("Room_B") != nullptr;
    });
    manager->OnFinishedSceneTransition.Add([note] { note("OnFinishedSceneTransition"); });
    // A loader exists only once a transition has begun, so its events can't be hooked in advance.
    // This static notice hands over the new loader, early enough to catch FetchComplete and what
    // follows.
    GameManager::SceneTransitionBegan.Add([this, note](SceneLoad& load) {
      note("SceneTransitionBegan");
      load.FetchComplete.Add([note] { note("FetchComplete"); });
      load.WillActivate.Add([this, note] {
        note("WillActivate");
        willActivateAt = engine::Time::UnscaledNow();
      });
      load.ActivationComplete.Add([note] { note("ActivationComplete"); });
      load.Complete.Add([note] { note("Complete"); });
      load.StartCalled.Add([note] { note("StartCalled"); });
      load.Finish.Add([note] { note("Finish"); });
      // A weak pointer lets the test see the loader go. A shared one would keep it alive, and the
      // expired check could not pass.
      seenLoad = load.weak_from_this();
    });
  }

  GameManager* manager = nullptr;
  std::vector<std::string> steps;
  float requestAt = 0.0f;
  float poolsDestroyedAt = -1.0f;
  // Negative means the event has not come yet. The stepping loop reads it that way to know whether
  // the old room must still be active.
  float willActivateAt = -1.0f;
  // Starts as true so that the check for false also fails when DestroyPersonalPools is never
  // raised.
  bool roomBLoadedAtPoolDestroy = true;
  std::weak_ptr<SceneLoad> seenLoad;
};

TEST_F(SceneTransitionFlowTest, GateTransitionRunsEveryStepInOrderAndEntersTheNextRoom) {
  Record();
  requestAt = engine::Time::UnscaledNow();
  manager->BeginSceneTransition(GateRequest("Room_B"));
  EXPECT_TRUE(manager->IsInSceneTransition);
  EXPECT_TRUE(manager->isLoading);
  EXPECT_EQ(manager->gameState, GameState::EXITING_LEVEL);
  EXPECT_EQ(manager->entryGateName, "left1");
  ASSERT_NE(manager->sceneLoad, nullptr);
  EXPECT_TRUE(manager->sceneLoad->IsFetchAllowed) << "this platform fetches before the fade";
  EXPECT_FALSE(manager->sceneLoad->IsActivationAllowed);

  // 0.1 s frames: the fetch holds at 0.9 in the old room while the fade runs.
  int frames = 0;
  // The limit of 100 frames is 10 s of game time, so a stuck transition fails the assertion below
  // instead of looping forever.
  while (manager->IsInSceneTransition && frames < 100) {
    Frames(1, 0.1);
    ++frames;
    // WillActivate fires inside Frames, so the frame that raises it already skips this check; from
    // then on the active scene may change.
    if (willActivateAt < 0.0f) {
      EXPECT_EQ(engine::Scenes::Active().Name(), "Room_A") << "frame " << frames;
    }
  }
  ASSERT_FALSE(manager->IsInSceneTransition) << "the transition ended";
  const int e = static_cast<int>(GameState::EXITING_LEVEL);
  const int entering = static_cast<int>(GameState::ENTERING_LEVEL);
  auto at = [](const char* what, int state) { return std::string(what) + "@" + std::to_string(state); };
  // Comparing the whole list catches a missing, repeated or extra step as well as a wrong order.
  // The state numbers show that saving happens while still PLAYING and that the state turns to
  // ENTERING_LEVEL between StartCalled and the finishing steps.
  EXPECT_EQ(steps, (std::vector<std::string>{
                       at("SavePersistentObjects", static_cast<int>(GameState::PLAYING)),
                       at("UnloadingLevel", e), at("SceneTransitionBegan", e), at("FetchComplete", e),
                       at("DestroyPersonalPools", e), at("WillActivate", e), at("ActivationComplete", e),
                       at("Complete", e), at("StartCalled", e),
                       // The manager's own Finish step runs first: it was attached before the
                       // transition-began notice reached this recorder.
                       at("OnFinishedSceneTransition", entering), at("Finish", entering)}));
  // Only a lower bound, as activation lands on a whole frame: five 0.1 s frames make 0.5 s. The
  // small slack absorbs float rounding in the clock.
  EXPECT_GE(willActivateAt - requestAt, 0.5f - 1e-4f) << "activation waits for the camera fade";
  EXPECT_FALSE(roomBLoadedAtPoolDestroy) << "personal pools go before the new room activates";
  EXPECT_EQ(engine::Scenes::ByName("Room_A"), nullptr) << "the old room is unloaded";
  EXPECT_EQ(engine::Scenes::Active().Name(), "Room_B");
  EXPECT_EQ(manager->sceneName, "Room_B");
  ASSERT_NE(manager->sm.Get(), nullptr);
  EXPECT_EQ(manager->sm->mapZone, GlobalEnums::MapZone::GREEN_PATH) << "the new room's settings are bound";
  EXPECT_EQ(manager->sceneLoad, nullptr);
  EXPECT_FALSE(manager->isLoading);
  EXPECT_EQ(manager->gameState, GameState::ENTERING_LEVEL) << "the hero walks in from left1 next";
  EXPECT_TRUE(seenLoad.expired()) << "the loader is dropped at its end";
  // These rooms have neither a camera hub nor a hero: the steps that ask for them say so (the
  // hero's binding once), and nothing else is reported.
  int heroLines = 0;
  // The camera line may come any number of times, the hero line exactly once, and a different
  // error fails with its text shown.
  for (const std::string& text : log.Texts(engine::LogLevel::Error)) {
    if (text == "Couldn't find a Hero, make sure one exists in the scene.") {
      ++heroLines;
    } else {
      EXPECT_EQ(text, "Couldn't find GameCameras, make sure one exists in the scene.");
    }
  }
  EXPECT_EQ(heroLines, 1);
}

TEST_F(SceneTransitionFlowTest, SecondRequestWhileLoadingIsRefusedAndTheFirstGoesOn) {
  manager->BeginSceneTransition(GateRequest("Room_B"));
  // Kept only to compare addresses: a refused request must leave the running loader in place, not
  // swap in a new one.
  SceneLoad* first = manager->sceneLoad.get();
  Frames(1, 0.1);
  log.Clear();  // the reports of the camera hub these rooms have not
  manager->BeginSceneTransition(GateRequest("Sample_Room"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Cannot scene transition to Sample_Room, while a scene transition is in progress"));
  EXPECT_EQ(manager->sceneLoad.get(), first);
  EXPECT_EQ(manager->targetScene, "Room_B");
  // 20 frames of 0.1 s give 2 s, well past the 0.5 s the camera fade holds activation back.
  Frames(20, 0.1);
  EXPECT_FALSE(manager->IsInSceneTransition);
  EXPECT_EQ(engine::Scenes::Active().Name(), "Room_B");
  EXPECT_EQ(engine::Scenes::ByName("Sample_Room"), nullptr);
}

TEST_F(SceneTransitionFlowTest, UnloadableSceneEndsTheTransitionInTheOldRoomAndLaterOnesRun) {
  // Recording starts before the failing request so that an empty list means something. It is
  // compared before the second request, whose events would fill it.
  Record();
  manager->BeginSceneTransition(GateRequest("No_Such_Room"));
  Frames(10, 0.1);
  EXPECT_EQ(steps, std::vector<std::string>{}) << "the old room hears no level event and saves nothing";
  EXPECT_FALSE(manager->IsInSceneTransition);
  EXPECT_FALSE(manager->isLoading);
  EXPECT_EQ(manager->sceneLoad, nullptr);
  EXPECT_EQ(manager->gameState, GameState::PLAYING);
  EXPECT_EQ(engine::Scenes::Active().Name(), "Room_A") << "the old room stays";
  EXPECT_TRUE(log.Contains("Scene transition to No_Such_Room failed; staying in the current scene."));

  // Runs on the same manager, so a loader or loading flag left over from the failure would block
  // it.
  manager->BeginSceneTransition(GateRequest("Room_B"));
  Frames(20, 0.1);
  EXPECT_FALSE(manager->IsInSceneTransition);
  EXPECT_EQ(engine::Scenes::Active().Name(), "Room_B") << "a later transition still works";
}

TEST_F(SceneTransitionFlowTest, HeroTouchingTheRightGateIsPlacedAtTheNamedGateOfTheNextRoomAndWalksIn) {
  engine::SceneObject* original = engine::Assets::Template("Hero");
  ASSERT_NE(original, nullptr);
  engine::SceneObject& heroObject = engine::Instantiate(*original);
  Frames(1);
  HeroController* hero = heroObject.Get<HeroController>();
  ASSERT_NE(hero, nullptr);
  // No solid floor in the sample rooms: the hero floats where it is put.
  hero->DEFAULT_GRAVITY = 0.0f;
  hero->AffectedByGravity(false);
  manager->SetState(GameState::PLAYING);
  // Facing right (negative x scale) into Room_A's right gate, which spans x 9.5 to 10.5.
  heroObject.Transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
  heroObject.Transform().SetPosition({9.6f, -3.0f, heroObject.Transform().Position().z});
  // The gate notices the hero only while the world steps, so one short frame has to pass before
  // the transition is checked.
  Frames(1, 0.05);
  ASSERT_TRUE(manager->IsInSceneTransition) << "the gate began the transition";
  // The two names belong to different rooms: right1 is the gate touched in Room_A, left1 the one
  // to come out of in Room_B. Here the gate supplies them, not GateRequest.
  EXPECT_EQ(TransitionPoint::lastEntered, "right1");
  EXPECT_EQ(manager->entryGateName, "left1");

  int frames = 0;
  while (manager->IsInSceneTransition && frames < 100) {
    Frames(1, 0.05);
    ++frames;
  }
  ASSERT_EQ(engine::Scenes::Active().Name(), "Room_B");
  // Room_B's left gate stands at x -10 with its entry point 3 inside; a left gate puts the
  // hero one unit short of that point, facing right.
  EXPECT_NEAR(heroObject.Transform().Position().x, -8.0f, 0.05f);
  EXPECT_NEAR(heroObject.Transform().Position().y, -3.0f, 1e-3f);
  EXPECT_LT(heroObject.Transform().LocalScale().x, 0.0f);
  EXPECT_EQ(manager->gameState, GameState::ENTERING_LEVEL);
  EXPECT_EQ(hero->GetEntryGateName(), "left1");

  // Another 2 s of frames for the walk. The bound of -7.5 lies half a unit past the starting
  // place, far more than the 0.05 tolerance above, so standing still can't pass.
  Frames(40, 0.05);
  EXPECT_EQ(manager->gameState, GameState::PLAYING) << "the hero reported it is in";
  EXPECT_TRUE(manager->hasFinishedEnteringScene);
  EXPECT_TRUE(hero->acceptingInput);
  EXPECT_GT(heroObject.Transform().Position().x, -7.5f) << "walked in from the gate";
  EXPECT_FALSE(manager->IsInSceneTransition) << "walking clear of the gate starts nothing";
}

}  // namespace
