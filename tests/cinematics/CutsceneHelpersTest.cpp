/*
 * Drives cutscene, credits, next-scene and camera-event components through stepped frames in a
 * room with a game manager, then reads the effects from outside: events the watcher machines
 * heard, the manager's scene and gate names, and lines in the log. Components with fields to set
 * are built on inactive objects and activated afterwards, so their start code sees the values of
 * the test. Steps that belong to an animation or to the component itself are called by name
 * through engine::CallMethod. The frame counts matter, since the checks fall just before and just
 * after a wait ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/MethodCalls.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "input/InputHandler.h"
#include "persistence/PlayerData.h"
#include "presentation/CameraControlAnimationEvents.h"
#include "presentation/CreditsHelper.h"
#include "presentation/CutsceneHelper.h"
#include "presentation/GameCameras.h"
#include "presentation/NextSceneOnInput.h"
#include "tests/cinematics/WatcherMachine.h"
#include "tests/flow/SceneEntryFixture.h"
#include "tests/support/DataFolder.h"

namespace cutscenetest {

// What a scene file's listener calls: it writes a line, so that the log shows its place.
class CallProbe final : public engine::Component {
 public:
  void Note() { engine::Log::Info("probe called"); }
};

}  // namespace cutscenetest

// Registration is what lets a scene file name this type and its method as text; the file writes
// the namespace with a dot, cutscenetest.CallProbe.
REFLECT_TYPE(cutscenetest::CallProbe, engine::Component) { REFLECT_METHOD(Note); }

namespace {

using engine::LogLevel;
using GlobalEnums::CameraFadeInType;
using GlobalEnums::GameState;
using GlobalEnums::SkipPromptMode;
using NextScene = CutsceneHelper::NextScene;

// Game seconds per frame. Waits in the tests are counted in it, so 5 frames make 0.5 s.
constexpr double Step = 0.1;

using cinematictest::Heard;
using cinematictest::Watcher;

// A room with the game manager and a camera hub whose fade and shake machines record what
// they hear; a second machine hears broadcasts.
class CutsceneHelpersTest : public flowtest::SceneEntryTest {
 protected:
  // The hub is completed while inactive, so its start code already finds both machines, the
  // manager and the init flag in place. Activating it before those assignments would let it start
  // without them.
  void SetUp() override {
    SceneEntryTest::SetUp();
    engine::SceneObject& hubObject = engine::SceneObject::Create("_GameCameras");
    hubObject.SetActive(false);
    hub = &hubObject.AddComponent<GameCameras>();
    fade = &Watcher("Camera Fade", {"FADE SCENE IN", "FADE SCENE IN SLOWLY", "FADE SCENE IN INSTANT", "FADE INSTANT"});
    // The second list names events and the JSON declares bool variables. The rumble test needs
    // these three to exist, and also checks that an undeclared one is not created.
    shake = &Watcher("CameraShake", {"BigShake", "SmallShake", "AverageShake", "EnemyKillShake"},
                     R"([{"type": "bool", "name": "RumblingSmall"}, {"type": "bool", "name": "RumblingMed"},
                         {"type": "bool", "name": "RumblingBig"}])");
    broadcastWatcher = &Watcher("Watcher", {"JUST FADE"});
    hub->cameraFadeFSM = engine::Ref<engine::Machine>(fade);
    hub->cameraShakeFSM = engine::Ref<engine::Machine>(shake);
    hub->init = true;
    hub->gm = engine::Ref<GameManager>(manager);
    hubObject.SetActive(true);
    input = manager->inputHandler.Get();
    // One frame lets the hub start. Clearing the log afterwards means that log checks in the tests
    // see nothing from the set-up.
    Frames(1, Step);
    log.Clear();
  }

  void TearDown() override {
    // Some tests end with a key still held; releasing it here keeps it from reaching the next
    // test.
    engine::InputScript::ReleaseAll();
    SceneEntryTest::TearDown();
  }

  // A helper made inactive so that its fields are set before it starts.
  template <class T>
  T& MakeInactive(const std::string& name) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.SetActive(false);
    return object.AddComponent<T>();
  }

  // Borrowed pointers to objects of the running world; the fixture does not delete them.
  GameCameras* hub = nullptr;
  engine::Machine* fade = nullptr;
  engine::Machine* shake = nullptr;
  engine::Machine* broadcastWatcher = nullptr;
  InputHandler* input = nullptr;
};

TEST_F(CutsceneHelpersTest, CutsceneFadesInAfterItsWaitWithTheEventOfItsKind) {
  struct Case {
    CameraFadeInType kind;
    const char* event;
  };
  for (const Case c : {Case{CameraFadeInType::NORMAL, "FADE SCENE IN"}, Case{CameraFadeInType::SLOW, "FADE SCENE IN SLOWLY"},
                       Case{CameraFadeInType::INSTANT, "FADE SCENE IN INSTANT"}}) {
    // Puts the watcher back to Idle. Otherwise the event heard in the previous turn would still
    // stand and the Idle check below would fail.
    fade->SendEvent("RESET");
    CutsceneHelper& helper = MakeInactive<CutsceneHelper>("Cutscene");
    helper.waitBeforeFadeIn = 0.5f;
    helper.fadeInSpeed = c.kind;
    helper.Object().SetActive(true);
    Frames(5, Step);  // started in the first of them, 0.4 s waited
    EXPECT_EQ(Heard(*fade), "Idle") << c.event;
    // These bring the time waited from 0.4 s to 0.6 s, past the 0.5 s wait with a frame to spare
    // for rounding.
    Frames(2, Step);
    EXPECT_EQ(Heard(*fade), c.event);
    // Removed before the next turn, so two cutscenes never run side by side in this loop.
    engine::DestroyNow(helper.Object());
  }
}

TEST_F(CutsceneHelpersTest, StartSkipLockedCutsceneCannotBeSkippedUntilUnlocked) {
  for (const bool locked : {true, false}) {
    // Raised beforehand so that a reset can be seen. With resetOnStart the flag must drop to
    // false; without it, it must stay true.
    input->skippingCutscene = true;
    CutsceneHelper& helper = MakeInactive<CutsceneHelper>("Cutscene");
    helper.skipMode = SkipPromptMode::SKIP_INSTANT;
    helper.startSkipLocked = locked;
    // Lock and reset vary together, so two turns cover both values of both settings.
    helper.resetOnStart = locked;
    helper.Object().SetActive(true);
    Frames(1, Step);
    EXPECT_EQ(input->skipMode, locked ? SkipPromptMode::NOT_SKIPPABLE : SkipPromptMode::SKIP_INSTANT) << locked;
    EXPECT_EQ(input->skippingCutscene, !locked) << "only a reset at start clears the flag";
    // In the locked turn this call brings in the helper's own skipMode, which the lock had held
    // back. In the unlocked turn the mode is already in force and must stay as it is.
    helper.UnlockSkip();
    EXPECT_EQ(input->skipMode, SkipPromptMode::SKIP_INSTANT);
    engine::DestroyNow(helper.Object());
  }
}

TEST_F(CutsceneHelpersTest, SkipFadesAndLoadsOnlyAfterHalfASecondAndTwoFrames) {
  CutsceneHelper& helper = MakeInactive<CutsceneHelper>("Cutscene");
  helper.nextSceneType = NextScene::SpecifyScene;
  helper.nextScene = "Town_Square";
  helper.Object().SetActive(true);
  Frames(1, Step);
  manager->SetState(GameState::CUTSCENE);
  // The helper is not passed in: the manager must already know it from the helper's own start,
  // which is why a frame runs first.
  manager->SkipCutscene();
  EXPECT_EQ(Heard(*broadcastWatcher), "JUST FADE") << "the fade is asked for at once";
  // 0.125 is exact in binary, so the sums hit the limit without rounding: three frames give 0.375
  // s and the fourth gives exactly 0.5 s. Steps of 0.1 could land on either side of it.
  Frames(3, 0.125);
  EXPECT_NE(manager->nextSceneName, "Town_Square");
  Frames(1, 0.125);  // 0.5 s: the wait ends, then the end of this frame
  EXPECT_NE(manager->nextSceneName, "Town_Square") << "the second frame end has not come yet";
  Frames(1, 0.125);
  EXPECT_EQ(manager->nextSceneName, "Town_Square");
}

TEST_F(CutsceneHelpersTest, ASkipOutlivingItsCutsceneLoadsNothing) {
  CutsceneHelper& helper = MakeInactive<CutsceneHelper>("Cutscene");
  helper.nextScene = "Town_Square";
  helper.Object().SetActive(true);
  Frames(1, Step);
  manager->SetState(GameState::CUTSCENE);
  manager->SkipCutscene();
  // 0.2 s into the half-second wait, so the load is still pending when the helper is destroyed.
  Frames(2, Step);
  engine::DestroyNow(helper.Object());
  // Another 0.8 s, well past the moment at which the load would have come.
  Frames(8, Step);
  EXPECT_NE(manager->nextSceneName, "Town_Square");
}

TEST_F(CutsceneHelpersTest, ADestroyedCutsceneIsNoLongerTheSkipTarget) {
  CutsceneHelper& first = MakeInactive<CutsceneHelper>("Old Cutscene");
  first.nextScene = "Old_Room";
  first.Object().SetActive(true);
  // The first helper must really start, or it would never have become the skip target and the test
  // would prove nothing.
  Frames(1, Step);
  engine::DestroyNow(first.Object());
  CutsceneHelper& second = MakeInactive<CutsceneHelper>("Cutscene");
  second.nextScene = "New_Room";
  second.Object().SetActive(true);
  Frames(1, Step);
  manager->SetState(GameState::CUTSCENE);
  manager->SkipCutscene();
  // 0.8 s covers the half-second wait and the two frame ends after it.
  Frames(8, Step);
  // nextSceneType was left at its default, which loads the scene named in nextScene.
  EXPECT_EQ(manager->nextSceneName, "New_Room");
}

TEST_F(CutsceneHelpersTest, EachKindOfNextSceneLoadsItsScene) {
  data->vaVuvaraviState = 3;
  data->SetString("bossReturnEntryGate", "door_dreamReturn");
  struct Case {
    NextScene kind;
    const char* expected;
  };
  for (const Case c : {Case{NextScene::SpecifyScene, "Crossroads_04"}, Case{NextScene::GameCompletionScreen, "End_Game_Completion"},
                       Case{NextScene::EndCredits, "End_Credits"}, Case{NextScene::VaVuvaraviUnlock, "End_Game_Completion"},
                       Case{NextScene::PermaDeathUnlock, "PermaDeath_Unlock"}}) {
    // Without this, a case that set no name could pass on the name left by an earlier one.
    manager->nextSceneName.clear();
    fade->SendEvent("RESET");
    CutsceneHelper& helper = MakeInactive<CutsceneHelper>("Cutscene");
    helper.nextSceneType = c.kind;
    // Given to all the cases, though just SpecifyScene should use it. A kind that wrongly fell
    // back to this field would show up as Crossroads_04 in place of its fixed scene.
    helper.nextScene = "Crossroads_04";
    helper.Object().SetActive(true);
    Frames(1, Step);
    // Calls the loading step directly, without the half-second wait of a skip, so the fade and the
    // scene name are checked with no frame in between.
    engine::CallMethod(helper, "LoadNextScene");
    EXPECT_EQ(Heard(*fade), "FADE INSTANT") << c.expected;
    EXPECT_EQ(manager->nextSceneName, c.expected);
    engine::DestroyNow(helper.Object());
    Frames(1, Step);
  }
}

// The boss-return rooms load (a transition starts only towards a scene that can), in a fetch
// that outlasts the test, so the cutscene's room stays.
void HoldBossReturnRooms() {
  // CV_Hall is the target of the dream return, CV_Atrium the one NextSceneOnInput goes to. The
  // builders are empty because the fetch does not finish within a test.
  engine::Scenes::Register("CV_Hall", [](engine::Scene&) {});
  engine::Scenes::Register("CV_Atrium", [](engine::Scene&) {});
  engine::Scenes::SetFetchFrames(100000);
}

TEST_F(CutsceneHelpersTest, BossReturnGoesThroughADreamTransitionToItsGate) {
  HoldBossReturnRooms();
  // The gate is read from the player data, not from the helper, so it must be stored before the
  // load is asked for.
  data->SetString("bossReturnEntryGate", "door_dreamReturn");
  CutsceneHelper& helper = MakeInactive<CutsceneHelper>("Cutscene");
  helper.nextSceneType = NextScene::CVReturn;
  helper.nextScene = "CV_Hall";
  helper.Object().SetActive(true);
  Frames(1, Step);
  helper.LoadNextScene();
  // The long fetch keeps the transition under way, so its gate, scene and visualization can still
  // be read. The assertion stops the test if no transition began.
  ASSERT_NE(manager->sceneLoad, nullptr);
  EXPECT_EQ(manager->entryGateName, "door_dreamReturn");
  EXPECT_EQ(manager->nextSceneName, "CV_Hall");
  EXPECT_EQ(manager->loadVisualization, GameManager::SceneLoadVisualizations::Dream);
}

// ---- Credits ----

class CreditsHelperTest : public CutsceneHelpersTest {
 protected:
  // Returns the credits still inactive, so that a test can link a cutscene or add a hero before
  // start. The graph has the two triggers but no transitions, so nothing consumes a trigger once
  // set and GetBool can read it frames later.
  CreditsHelper& Make(CreditsHelper::CreditsType type) {
    graph = std::make_unique<engine::AnimatorGraph>();
    graph->AddLayer("Base Layer");
    graph->AddState(0, engine::AnimState{"Idle", 0, 1.0f, true, 1.0f, {}});
    for (const char* trigger : {"BeginCredits", "ShowThanks"}) {
      graph->AddParameter(engine::AnimParameter{trigger, engine::AnimParamType::Trigger});
    }
    CreditsHelper& credits = MakeInactive<CreditsHelper>("Credits");
    animator = &credits.Object().AddComponent<engine::StateAnimator>();
    animator->SetGraph(graph.get());
    credits.creditsAnimator = engine::Ref<engine::StateAnimator>(animator);
    credits.creditsType = type;
    return credits;
  }

  // The animator gets a raw pointer to this graph, so the fixture must keep it alive; members are
  // destroyed after TearDown has run. Calling Make twice in one test would free the graph the
  // first animator still points to.
  std::unique_ptr<engine::AnimatorGraph> graph;
  engine::StateAnimator* animator = nullptr;
};

TEST_F(CreditsHelperTest, MenuCreditsRollAtOnceAndLeaveThroughTheirCutsceneAtTheStopMarker) {
  CreditsHelper& credits = Make(CreditsHelper::CreditsType::MenuCredits);
  CutsceneHelper& cutscene = MakeInactive<CutsceneHelper>("Cutscene");
  cutscene.nextScene = "Menu_Title";
  cutscene.Object().SetActive(true);
  credits.cutSceneHelper = engine::Ref<CutsceneHelper>(&cutscene);
  credits.Object().SetActive(true);
  Frames(2, Step);
  EXPECT_TRUE(animator->GetBool("BeginCredits"));
  // Stands in for the marker in the credits animation. Menu credits answer it by skipping through
  // their cutscene, so the fade broadcast is heard at once and the thanks are not shown.
  engine::CallMethod(credits, "ShouldStopHere");
  EXPECT_EQ(Heard(*broadcastWatcher), "JUST FADE");
  EXPECT_FALSE(animator->GetBool("ShowThanks"));
  // The cutscene still waits half a second before it loads, which 0.8 s covers.
  Frames(8, Step);
  EXPECT_EQ(manager->nextSceneName, "Menu_Title");
}

TEST_F(CreditsHelperTest, EndCreditsHoldTheHeroStillRollAfterFourSecondsAndThenThank) {
  // The hero is not handed to the credits; an object of this name in the world is enough for them
  // to find it.
  engine::SceneObject& hero = engine::SceneObject::Create("Ostrel");
  auto& body = hero.AddComponent<engine::Body2D>();
  // A moving body, so that a velocity of zero after the first frame can come only from the credits
  // stopping it.
  body.SetVelocity({3.0f, -2.0f});
  CreditsHelper& credits = Make(CreditsHelper::CreditsType::EndCredits);
  credits.Object().SetActive(true);
  Frames(1, Step);
  EXPECT_FLOAT_EQ(body.GravityScale(), 0.0f);
  EXPECT_EQ(body.Velocity(), engine::Vec2(0.0f, 0.0f));
  // 39 frames so far, at most 3.9 s, so the roll must not have begun. The three frames that follow
  // reach 4.2 s and pass the four-second mark.
  Frames(38, Step);
  EXPECT_FALSE(animator->GetBool("BeginCredits"));
  Frames(3, Step);
  EXPECT_TRUE(animator->GetBool("BeginCredits"));
  engine::CallMethod(credits, "ShouldStopHere");
  EXPECT_TRUE(animator->GetBool("ShowThanks"));
  // End credits go on to the thanks at the marker and ask for no fade, unlike menu credits.
  EXPECT_EQ(Heard(*broadcastWatcher), "Idle");
}

// ---- Next scene on input ----

TEST_F(CutsceneHelpersTest, NextSceneOnInputSavesThenIgnoresInputUntilItsDelayAndReactsOnce) {
  HoldBossReturnRooms();
  // Starts at -1, which means the callback has not run. A 0 afterwards proves two things: it ran,
  // and it ran before the save logged its error.
  int errorsBeforeSave = -1;
  NextSceneOnInput& screen = MakeInactive<NextSceneOnInput>("Boss Return");
  screen.maxInputBlockDelay = 1.0f;
  screen.onBeforeSave.AddListener([&] { errorsBeforeSave = log.Count(LogLevel::Error); });
  data->SetString("bossReturnEntryGate", "door_bossReturn");
  int transitions = 0;
  // The notice is static: the listener must go with this test, whatever ends it.
  struct Listener {
    decltype(GameManager::SceneTransitionBegan)::Token token;
    ~Listener() { GameManager::SceneTransitionBegan.Remove(token); }
  } listener{GameManager::SceneTransitionBegan.Add([&](SceneLoad&) { ++transitions; })};
  screen.Object().SetActive(true);
  Frames(1, Step);
  EXPECT_EQ(errorsBeforeSave, 0);
  // The fixture has no valid save slot, so a save request shows itself as this error line. These
  // tests use the line as the sign that a save was asked for.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Save game slot not valid: -1")) << "the save was asked for after the callbacks";

  // Space goes down about 0.1 s after start and stays down to about 0.6 s, all within the 1 s
  // block.
  engine::InputScript::Press(engine::Key::Space);
  Frames(5, Step);
  EXPECT_FALSE(screen.hasSkipped) << "held input counts only once accepted";
  EXPECT_EQ(manager->sceneLoad, nullptr);
  engine::InputScript::Release(engine::Key::Space);
  // Brings the total to 11 frames, which ends the block with no key held, so accepting input is
  // seen apart from reacting to it.
  Frames(5, Step);
  EXPECT_TRUE(screen.AcceptingInput());
  EXPECT_FALSE(screen.hasSkipped);
  engine::InputScript::Press(engine::Key::Space);
  Frames(1, Step);
  EXPECT_TRUE(screen.hasSkipped);
  ASSERT_NE(manager->sceneLoad, nullptr);
  EXPECT_EQ(manager->targetScene, "CV_Atrium");
  EXPECT_EQ(manager->entryGateName, "door_bossReturn");
  EXPECT_EQ(manager->loadVisualization, GameManager::SceneLoadVisualizations::Corvessa);
  // Releasing for a frame makes the next press a new one. The transition counter must stay at 1
  // although input is still accepted.
  engine::InputScript::Release(engine::Key::Space);
  Frames(1, Step);
  engine::InputScript::Press(engine::Key::Space);
  Frames(1, Step);
  EXPECT_EQ(transitions, 1) << "a second press asks for no second transition";
}

TEST_F(CutsceneHelpersTest, NextSceneOnInputUnlockedTakesThePressAtOnceAndSavesOnlyWhenAsked) {
  HoldBossReturnRooms();
  NextSceneOnInput& screen = MakeInactive<NextSceneOnInput>("Boss Return");
  screen.doSaveOnStart = false;
  screen.Object().SetActive(true);
  Frames(1, Step);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "Save game slot not valid: -1"));
  // The block delay was left at its default, which one frame does not use up.
  EXPECT_FALSE(screen.AcceptingInput());
  // Ends the block immediately: input is accepted on the next line with no frame run.
  engine::CallMethod(screen, "UnlockSkip");
  EXPECT_TRUE(screen.AcceptingInput());
  // Return here and Space in the test above: more than one key counts as the press.
  engine::InputScript::Press(engine::Key::Return);
  Frames(1, Step);
  EXPECT_TRUE(screen.hasSkipped);
  EXPECT_NE(manager->sceneLoad, nullptr);
}

// The same room, with scene files read from a data folder of the test's own.
class CutsceneSceneDataTest : public CutsceneHelpersTest {
 protected:
  // Extends the parent's settings and changes only the data folder, so the room is otherwise the
  // same.
  engine::EngineConfig Config() override {
    engine::EngineConfig config = CutsceneHelpersTest::Config();
    config.dataFolder = data.Path();
    return config;
  }

  // Hides the inherited player data of the same name: in this class `data` is the folder, while
  // tests on the parent fixture use it as a pointer to the player data.
  testsupport::DataFolder data{"cutscene-data"};
};

TEST_F(CutsceneSceneDataTest, NextSceneOnInputCallsTheListenersOfItsSceneFileOnceBeforeTheSave) {
  // Written before the load that reads it. The listener is pure text: an object found by its name
  // in the same file, a component type and a method. Leaving out doSaveOnStart keeps the default,
  // which saves.
  data.Write("scenes/Boss_Return.json", R"({"objects": [
      {"name": "Probe", "components": [{"type": "cutscenetest.CallProbe"}]},
      {"name": "Boss Return", "components": [{"type": "NextSceneOnInput", "fields": {"onBeforeSave": [
          {"target": {"ref": "Probe"}, "component": "cutscenetest.CallProbe", "method": "Note"}]}}]}]})");
  // Additive, so the room with the manager and hub stays beside the new scene.
  engine::Scenes::Load("Boss_Return", engine::LoadMode::Additive);
  Frames(2, Step);
  ASSERT_NE(engine::Scenes::ByName("Boss_Return"), nullptr);
  const std::vector<std::string> texts = log.Texts();
  const auto probe = std::find(texts.begin(), texts.end(), "probe called");
  const auto save = std::find(texts.begin(), texts.end(), "Save game slot not valid: -1");
  // Both lines must be found before their places are compared; an end iterator would make the
  // comparison below meaningless.
  ASSERT_NE(probe, texts.end()) << "the listener from the file was called";
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "probe called"), 1);
  ASSERT_NE(save, texts.end()) << "the save was asked for";
  EXPECT_LT(probe, save) << "the listener runs before the save";

  // A copy of the component calls the same listeners.
  engine::Instantiate(*engine::World::FindByName("Boss Return"));
  Frames(2, Step);
  const std::vector<std::string> later = log.Texts();
  // One call from the original and one from the copy when it starts. A count of 1 would mean that
  // copying lost the listener.
  EXPECT_EQ(std::count(later.begin(), later.end(), "probe called"), 2);
}

// ---- Camera animation events ----

TEST_F(CutsceneHelpersTest, CameraEventsShakeAndRumbleByNameOnlyWhileEnabled) {
  CameraControlAnimationEvents& events = engine::SceneObject::Create("Boss Anim").AddComponent<CameraControlAnimationEvents>();
  for (const char* shakeEvent : {"BigShake", "SmallShake", "AverageShake", "EnemyKillShake"}) {
    // The method and the event it sends share a name, so one string serves as call and expected
    // result.
    engine::CallMethod(events, shakeEvent);
    EXPECT_EQ(Heard(*shake), shakeEvent);
  }
  struct Rumble {
    const char* method;
    const char* variable;
  };
  for (const Rumble r : {Rumble{"SmallRumble", "RumblingSmall"}, Rumble{"MedRumble", "RumblingMed"},
                         Rumble{"BigRumble", "RumblingBig"}}) {
    engine::CallMethod(events, r.method);
    EXPECT_TRUE(shake->Variables().GetBool(r.variable)) << r.method;
  }
  // One call has to clear the three flags together, since the loop above left them all true.
  engine::CallMethod(events, "StopRumble");
  for (const char* variable : {"RumblingSmall", "RumblingMed", "RumblingBig"}) {
    EXPECT_FALSE(shake->Variables().GetBool(variable)) << variable;
  }
  // A name the shake machine does not declare is ignored: no variable is created, and the last
  // check of the test shows that no error is logged.
  events.SetCameraBool("RumblingNowhere", true);
  EXPECT_FALSE(shake->Variables().Exists("RumblingNowhere"));

  events.SetEnabled(false);
  engine::CallMethod(events, "BigRumble");
  // CallMethod takes the argument as a pointer to a Variant, so the value needs a named object
  // that outlives both calls.
  const engine::Variant smallShake(std::string("SmallShake"));
  engine::CallMethod(events, "SendCameraEvent", &smallShake);
  EXPECT_FALSE(shake->Variables().GetBool("RumblingBig"));
  // Still the last event of the first loop: the disabled component sent nothing on. Enabling it
  // again makes the same call work.
  EXPECT_EQ(Heard(*shake), "EnemyKillShake");
  events.SetEnabled(true);
  engine::CallMethod(events, "SendCameraEvent", &smallShake);
  EXPECT_EQ(Heard(*shake), "SmallShake");
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

}  // namespace
