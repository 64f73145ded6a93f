/*
 * Plays an opening made of chained animator parts while the hero scene and the first room load in
 * the background, and checks the skip prompt, the loading priority, the states reported to the
 * platform and which scenes become active. Make builds the opening and its chain in the current
 * scene, and the tests then step frames. The number of fetch frames decides whether the loads or
 * the cinematics finish first, and the platform's fetch-before-fade answer chooses between the
 * background routine and the plain one. Both must be set before Make, because the opening begins
 * its work as soon as it starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/scene/SceneLoadOp.h"
#include "engine/scene/Scenes.h"
#include "input/InputHandler.h"
#include "persistence/PlayerData.h"
#include "presentation/AnimatorSequence.h"
#include "presentation/ChainSequence.h"
#include "presentation/GameCameras.h"
#include "presentation/OpeningSequence.h"
#include "tests/cinematics/WatcherMachine.h"
#include "tests/flow/GameManagerFixture.h"

namespace {

using engine::LogLevel;
using GlobalEnums::GameState;
using GlobalEnums::SkipPromptMode;

// Game seconds per frame, so a part of 3 s lasts about 30 frames; the limits of the waiting loops
// below leave room above that.
constexpr double Step = 0.1;

// Records the scene-load states the game asks for; fetches before the fade unless told not to.
class RecordingPlatform : public flowtest::EngagementPlatform {
 public:
  bool fetchFirst = true;
  // Pairs of in-progress and high-priority, in the order reported. A background opening starts
  // with (true, false), and a finished load ends with (false, false).
  std::vector<std::pair<bool, bool>> loadStates;
  bool FetchScenesBeforeFade() const override { return fetchFirst; }
  void SetSceneLoadState(bool isInProgress, bool isHighPriority) override {
    loadStates.emplace_back(isInProgress, isHighPriority);
    // Recording adds to the base behaviour and does not replace it.
    EngagementPlatform::SetSceneLoadState(isInProgress, isHighPriority);
  }
};

class OpeningSequenceTest : public flowtest::GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    engine::SceneObject& platformObject = engine::SceneObject::Create("RecordingPlatform");
    // The platform, manager, hub and fade machine are all kept across loads, because some tests go
    // on until the first room replaces the opening scene and still read them afterwards.
    platformObject.KeepAcrossLoads();
    recording = &platformObject.AddComponent<RecordingPlatform>();
    recording->BecomeCurrent();
    manager = &MakeManager();
    manager->Object().KeepAcrossLoads();
    manager->playerData = std::make_shared<PlayerData>();
    // The manager and the global instance share one object, so data written through either is seen
    // by both.
    PlayerData::instance(manager->playerData);
    input = manager->inputHandler.Get();

    engine::SceneObject& hubObject = engine::SceneObject::Create("_GameCameras");
    hubObject.KeepAcrossLoads();
    hubObject.SetActive(false);
    GameCameras& hub = hubObject.AddComponent<GameCameras>();
    fade = &cinematictest::Watcher("Camera Fade", {"FADE SCENE IN"});
    fade->Object().KeepAcrossLoads();
    hub.cameraFadeFSM = engine::Ref<engine::Machine>(fade);
    hub.init = true;
    hub.gm = engine::Ref<GameManager>(manager);
    hubObject.SetActive(true);

    // The builders add a single object each; the tests ask only whether the scene is loaded.
    engine::Scenes::Register("Ostrel_Pickup", [](engine::Scene& scene) { engine::SceneObject::CreateIn(scene, "Ostrel_Holder"); });
    // A derived fixture clears the flag to get a first room that cannot load.
    if (registerFirstRoom) {
      engine::Scenes::Register("Tutorial_01", [](engine::Scene& scene) { engine::SceneObject::CreateIn(scene, "Tutorial_Room"); });
    }
    EnterScene("Opening_Sequence");

    graph = std::make_unique<engine::AnimatorGraph>();
    graph->AddLayer("Base Layer");
    graph->AddState(0, engine::AnimState{"Idle", 0, 1.0f, true, 1.0f, {}});
    // The state the parts play by name, 3 s long.
    graph->AddState(0, engine::AnimState{"Part", 0, 3.0f, false, 1.0f, {}});
    Frames(1, Step);
    log.Clear();
  }

  void TearDown() override {
    // The fetch length belongs to the engine, not to the fixture, so a slow setting must be put
    // back before the next test.
    engine::Scenes::SetFetchFrames(1);
    GameManagerTest::TearDown();
  }

  // The opening with a chain of `parts` parts of 3 s each, all made in the opening scene.
  OpeningSequence& Make(int parts, float charge = 1.0f) {
    // Opening, chain and parts are made in this scene and not kept, so they go when the first room
    // replaces it.
    engine::Scene& scene = engine::World::ActiveScene();
    engine::SceneObject& object = engine::SceneObject::CreateIn(scene, "Opening Sequence");
    object.SetActive(false);
    chain = &engine::SceneObject::CreateIn(scene, "Chain").AddComponent<ChainSequence>();
    for (int i = 0; i < parts; ++i) {
      engine::SceneObject& partObject = engine::SceneObject::CreateIn(scene, "Part_" + std::to_string(i + 1));
      auto& animator = partObject.AddComponent<engine::StateAnimator>();
      animator.SetGraph(graph.get());
      auto& part = partObject.AddComponent<AnimatorSequence>();
      part.animator = &animator;
      part.animatorStateName = "Part";
      // Left inactive, so that no part plays before its turn in the chain.
      partObject.SetActive(false);
      chain->sequences.emplace_back(&part);
    }
    OpeningSequence& opening = object.AddComponent<OpeningSequence>();
    opening.chainSequence = chain;
    opening.skipChargeDuration = charge;
    // The two priorities differ from each other and from the BelowNormal expected at the end, so a
    // check can tell which phase set the value.
    opening.streamingLoadPriority = engine::BackgroundLoadingPriority::Low;
    opening.completedLoadPriority = engine::BackgroundLoadingPriority::High;
    object.SetActive(true);
    return opening;
  }

  // Takes the manager's route and not the opening's own method, so the link from manager to
  // opening is tested too.
  void SkipByInput() {
    manager->SetState(GameState::CUTSCENE);
    manager->SkipCutscene();
  }

  static bool Loaded(const char* name) { return engine::Scenes::ByName(name) != nullptr; }

  // Read during SetUp, so a derived fixture must change it before calling the base version.
  bool registerFirstRoom = true;
  RecordingPlatform* recording = nullptr;
  GameManager* manager = nullptr;
  InputHandler* input = nullptr;
  engine::Machine* fade = nullptr;
  ChainSequence* chain = nullptr;
  std::unique_ptr<engine::AnimatorGraph> graph;
};

TEST_F(OpeningSequenceTest, NoPromptDuringEachPartsChargeEvenWithTheLevelsReady) {
  OpeningSequence& opening = Make(3);
  Frames(1, Step);
  EXPECT_TRUE(opening.isAsync);
  EXPECT_EQ(cinematictest::Heard(*fade), "FADE SCENE IN");
  EXPECT_EQ(engine::App::LoadingPriority(), engine::BackgroundLoadingPriority::Low);
  ASSERT_FALSE(recording->loadStates.empty());
  EXPECT_EQ(recording->loadStates.front(), std::make_pair(true, false));
  // Loads fetch in a frame here: only the charge holds the prompt back.
  for (int frame = 0; frame < 8; ++frame) {
    // Checked before each frame: the last look comes after 8 frames, 0.8 s into a charge of 1 s.
    EXPECT_EQ(input->skipMode, SkipPromptMode::NOT_SKIPPABLE) << frame;
    Frames(1, Step);
  }
  // 12 frames in all, 1.2 s, so the charge is over and the prompt may show.
  Frames(3, Step);
  EXPECT_TRUE(opening.isLevelReady);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Levels are ready before cinematics are finished. Cinematics made skippable."));
  EXPECT_EQ(input->skipMode, SkipPromptMode::SKIP_PROMPT);

  // A skip moves to the next part, whose charge starts afresh.
  SkipByInput();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Opening sequience skipping."));
  // The chain moves on in the frame after the skip, not inside the call.
  Frames(1, Step);
  EXPECT_EQ(chain->currentSequenceIndex, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Opening sequience changing sequences."));
  for (int frame = 0; frame < 8; ++frame) {
    EXPECT_EQ(input->skipMode, SkipPromptMode::NOT_SKIPPABLE) << "second part, frame " << frame;
    Frames(1, Step);
  }
  Frames(3, Step);
  EXPECT_EQ(input->skipMode, SkipPromptMode::SKIP_PROMPT);
}

TEST_F(OpeningSequenceTest, ASkipOutlivingTheOpeningEndsQuietly) {
  OpeningSequence& opening = Make(2);
  Frames(3, Step);
  SkipByInput();
  EXPECT_TRUE(chain->IsCurrentSkipped()) << "the skip waits a frame for the chain to move on";
  // The skip is still waiting for its frame when its owner goes. The frames that follow must pass
  // without it touching the destroyed opening.
  engine::DestroyNow(opening.Object());
  Frames(3, Step);
  EXPECT_TRUE(engine::World::FindAll<OpeningSequence>(true).empty());
}

TEST_F(OpeningSequenceTest, PromptWaitsForBothLoadsAndIsWrittenOnlyOnChange) {
  // A fetch of 25 frames takes 2.5 s against a charge of 0.5 s, so after 8 frames the loads are
  // what holds the prompt back.
  engine::Scenes::SetFetchFrames(25);
  OpeningSequence& opening = Make(3, 0.5f);
  Frames(8, Step);
  EXPECT_EQ(input->skipMode, SkipPromptMode::NOT_SKIPPABLE_DUE_TO_LOADING) << "charged, still loading";
  EXPECT_FALSE(opening.isLevelReady);
  int frames = 0;
  // The limit turns a load that never gets ready into a failed assertion instead of an endless
  // loop.
  while (!opening.isLevelReady && frames < 40) {
    EXPECT_NE(input->skipMode, SkipPromptMode::SKIP_PROMPT);
    Frames(1, Step);
    ++frames;
  }
  ASSERT_TRUE(opening.isLevelReady);
  // Both loads are fetched but held back from activating, so ready means 0.9 here and not 1.0.
  EXPECT_GE(opening.asyncOstrelLoad->Progress(), 0.9f);
  EXPECT_GE(opening.asyncWorldLoad->Progress(), 0.9f);
  EXPECT_EQ(input->skipMode, SkipPromptMode::SKIP_PROMPT);
  // The prompt's first press marks the handler ready to skip; writing the mode again would
  // clear that mark.
  input->readyToSkipCutscene = true;
  Frames(3, Step);
  EXPECT_TRUE(input->readyToSkipCutscene);
  EXPECT_FALSE(Loaded("Ostrel_Pickup")) << "held until the next part begins";
}

TEST_F(OpeningSequenceTest, HeroSceneActivatesAtTheFirstPartChangeAfterLoadingStarted) {
  Make(2);
  Frames(5, Step);
  EXPECT_FALSE(Loaded("Ostrel_Pickup"));
  int frames = 0;
  // No skip here: the first part runs out by itself after about 30 frames, and that change of part
  // lets the hero scene in.
  while (chain->currentSequenceIndex == 0 && frames < 40) {
    Frames(1, Step);
    ++frames;
  }
  Frames(2, Step);
  EXPECT_TRUE(Loaded("Ostrel_Pickup"));
  // The first room stays held, since the cinematics are not over.
  EXPECT_FALSE(Loaded("Tutorial_01"));
}

TEST_F(OpeningSequenceTest, SkippingTheLastPartHoldsItsPictureForTheWaitThenLoadsTheFirstRoom) {
  OpeningSequence& opening = Make(1, 0.2f);
  // 0.5 s passes the charge of 0.2 s, and the loads fetch quickly, so the skip below is allowed.
  Frames(5, Step);
  ASSERT_EQ(input->skipMode, SkipPromptMode::SKIP_PROMPT);
  SkipByInput();
  Frames(1, Step);
  EXPECT_FALSE(chain->IsPlaying());
  EXPECT_EQ(input->skipMode, SkipPromptMode::NOT_SKIPPABLE);
  EXPECT_EQ(engine::App::LoadingPriority(), engine::BackgroundLoadingPriority::High);
  // The loads were ready before the skip, so the opening has nothing to block on.
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Cinematics are finished before levels are ready. Blocking."));
  Frames(10, Step);  // 1.0 s of the 1.2 s
  EXPECT_NE(manager->nextSceneName, "Tutorial_01");
  EXPECT_FALSE(Loaded("Tutorial_01"));
  (void)opening;
  // Takes the time to 1.8 s after the wait began, which leaves frames for the change of scene once
  // 1.2 s are over.
  Frames(8, Step);
  EXPECT_TRUE(Loaded("Tutorial_01"));
  EXPECT_FALSE(Loaded("Opening_Sequence")) << "the first room replaces the opening";
  EXPECT_EQ(manager->nextSceneName, "Tutorial_01");
  EXPECT_EQ(manager->entryGateName, "top1");
  ASSERT_FALSE(recording->loadStates.empty());
  EXPECT_EQ(recording->loadStates.back(), std::make_pair(false, false));
  // Looked for anywhere in the list: the raised priority falls somewhere between the first report
  // and the last.
  EXPECT_TRUE(std::find(recording->loadStates.begin(), recording->loadStates.end(), std::make_pair(true, true)) !=
              recording->loadStates.end());
  EXPECT_EQ(engine::App::LoadingPriority(), engine::BackgroundLoadingPriority::BelowNormal) << "restored";
}

TEST_F(OpeningSequenceTest, SlowLoadsBlockAfterTheLastPart) {
  // 60 fetch frames are 6 s, twice the single part, so the cinematics must end first.
  engine::Scenes::SetFetchFrames(60);
  Make(1);
  Frames(1, Step);
  int frames = 0;
  while (chain->IsPlaying() && frames < 60) {
    Frames(1, Step);
    ++frames;
  }
  Frames(1, Step);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Cinematics are finished before levels are ready. Blocking."));
  EXPECT_EQ(input->skipMode, SkipPromptMode::NOT_SKIPPABLE);
  Frames(60, Step);
  EXPECT_TRUE(Loaded("Tutorial_01"));
}

TEST_F(OpeningSequenceTest, PlainRoutineLoadsAfterTheCinematicsWithoutWaitingForLoads) {
  // Set before Make, because the opening picks its routine when it starts.
  recording->fetchFirst = false;
  OpeningSequence& opening = Make(1, 0.5f);
  Frames(1, Step);
  EXPECT_FALSE(opening.isAsync);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Starting opening sequence."));
  EXPECT_TRUE(recording->loadStates.empty()) << "no platform calls while the cinematics play";
  Frames(6, Step);
  EXPECT_EQ(input->skipMode, SkipPromptMode::SKIP_PROMPT);
  // The plain routine begins no load during the cinematics, so the prompt depends on the charge
  // alone: 0.7 s have passed and it needs 0.5 s.
  EXPECT_EQ(opening.asyncOstrelLoad, nullptr);
  int frames = 0;
  while (chain->IsPlaying() && frames < 60) {
    Frames(1, Step);
    ++frames;
  }
  Frames(8, Step);
  EXPECT_TRUE(Loaded("Tutorial_01"));
  EXPECT_EQ(manager->nextSceneName, "Tutorial_01");
  ASSERT_FALSE(recording->loadStates.empty());
  // High priority from the first report, since nothing is playing any more when this load begins;
  // the background routine opens with (true, false).
  EXPECT_EQ(recording->loadStates.front(), std::make_pair(true, true));
  EXPECT_EQ(recording->loadStates.back(), std::make_pair(false, false));
}

class OpeningWithoutFirstRoomTest : public OpeningSequenceTest {
 protected:
  void SetUp() override {
    // Must come before the base SetUp, which registers the room when the flag is true.
    registerFirstRoom = false;
    OpeningSequenceTest::SetUp();
  }
};

TEST_F(OpeningWithoutFirstRoomTest, AFirstRoomThatCannotLoadEndsTheOpeningInsteadOfHanging) {
  OpeningSequence& opening = Make(2);
  // 0.5 s is far less than the 3 s of the first part, so the chain can have stopped only because
  // of the failed load.
  Frames(5, Step);
  EXPECT_TRUE(chain->isSkipped) << "the cinematics stop as for a skip";
  EXPECT_EQ(input->skipMode, SkipPromptMode::NOT_SKIPPABLE);
  EXPECT_EQ(opening.asyncWorldLoad, nullptr);
  ASSERT_FALSE(recording->loadStates.empty());
  // The platform must be told that loading is over on this path too, or it would stay in the
  // loading state.
  EXPECT_EQ(recording->loadStates.back(), std::make_pair(false, false));
  // Comparing the whole list also proves that the failure is logged once and brings no further
  // errors.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            std::vector<std::string>{"Cannot load scene \"Tutorial_01\": no scene of that name is registered or in scenes/"})
      << "the load's own error, once";
}

}  // namespace
