/*
 * Drives scene, hero, timing and platform actions through a state machine against a live
 * GameManager, and in some tests after that manager has been destroyed. A test sets the manager,
 * scene, clock or platform first, arms an action, and enters its state with Go. "Act" is the state
 * that holds the action, "Idle" is where LEAVE leads, and other states carry the name of the event
 * that reaches them, so StateName() tells which event was sent. Waiting actions are completed by
 * raising the manager's or hero's notices by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/flow/SceneFlowActions.h"
#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Memory.h"
#include "engine/scene/Scenes.h"
#include "flow/GlobalEnums.h"
#include "flow/SceneManager.h"
#include "hero/HeroController.h"
#include "tests/actions/FlowActionsKit.h"

namespace actionstest {
namespace {

using engine::EventRef;
using engine::SceneObject;

// Adds a manager per test and puts back the global platform and time scale afterwards, since both
// are static and would otherwise leak into later tests.
class SceneFlowActionsTest : public FlowActionsTest {
 protected:
  void SetUp() override {
    FlowActionsTest::SetUp();
    manager = &MakeManager();
    log.Clear();
  }
  void TearDown() override {
    engine::App::SetPlatform(engine::PlatformId::LinuxPlayer);
    engine::Time::SetTimeScale(1.0f);
    FlowActionsTest::TearDown();
  }
  // Changes the world's active scene, so it has to run before Go for an action that looks at the
  // scene on entry.
  static void EnterScene(const std::string& name) {
    engine::World::SetActiveScene(engine::World::AddScene(name, -1));
  }
  template <class A>
  A& Waiter() {
    // The event is also the name of the state it leads to, so a waiter that has fired shows as
    // "READY".
    A& a = Arm<A>({"READY"});
    a.sendEvent = EventRef("READY");
    return a;
  }
  GameManager* manager = nullptr;
};

TEST_F(SceneFlowActionsTest, FinishedEnteringSceneWaitsForTheNoticeOnce) {
  WaitForFinishedEnteringScene& a = Waiter<WaitForFinishedEnteringScene>();
  Go();
  EXPECT_EQ(StateName(), "Act");
  // Entering subscribes exactly once.
  EXPECT_EQ(manager->OnFinishedEnteringScene.Count(), 1u);
  // No frame runs between the notice and the check: the event is sent from inside Raise.
  manager->OnFinishedEnteringScene.Raise();
  EXPECT_EQ(StateName(), "READY");
  // The handler is gone after its first notice, so the second one below leaves the machine in
  // "Idle".
  EXPECT_TRUE(manager->OnFinishedEnteringScene.Empty());
  M().SendEvent("LEAVE");
  manager->OnFinishedEnteringScene.Raise();
  EXPECT_EQ(StateName(), "Idle");
  (void)a;
}

// Already entered: the event goes at once and the action stays unfinished.
TEST_F(SceneFlowActionsTest, FinishedEnteringSceneAlreadyEnteredSendsAtOnce) {
  // Has to be set before Go, because the action decides on entry whether to subscribe or to send
  // at once.
  manager->hasFinishedEnteringScene = true;
  WaitForFinishedEnteringScene& a = Waiter<WaitForFinishedEnteringScene>();
  Go();
  EXPECT_EQ(StateName(), "READY");
  EXPECT_FALSE(a.finished);
  EXPECT_TRUE(manager->OnFinishedEnteringScene.Empty());
}

// The handler outlives its state: a notice after the state was left still reaches the machine.
TEST_F(SceneFlowActionsTest, AWaiterLeftEarlyStillSendsItsEvent) {
  // GO is the event that leads from "Idle" back to "Act", so a late notice becomes visible as a
  // new entry into the state.
  WaitForSceneLoadFinish& a = Arm<WaitForSceneLoadFinish>({});
  a.sendEvent = EventRef("GO");
  // A transition must be running at entry, or the action would finish at once and never subscribe.
  manager->IsInSceneTransition = true;
  Go();
  M().SendEvent("LEAVE");
  EXPECT_EQ(StateName(), "Idle");
  // Cleared before the notice because Raise enters the state again at once: "Idle" gets GO, goes
  // to "Act", and the action then finds no transition and finishes.
  manager->IsInSceneTransition = false;
  manager->OnFinishedSceneTransition.Raise();
  EXPECT_EQ(StateName(), "Act");
  EXPECT_TRUE(a.finished);  // the new entry found no transition running
}

TEST_F(SceneFlowActionsTest, AWaiterWhoseMachineIsDestroyedHearsNothing) {
  // The returned action is not kept, since it goes away with its owner below.
  Waiter<WaitForSceneLoadFinish>();
  manager->IsInSceneTransition = true;
  Go();
  engine::Destroy(Owner());
  Frames(1);
  manager->OnFinishedSceneTransition.Raise();
  // Checked after Raise, so it also holds if the dead machine's handler is dropped only during
  // that notice.
  EXPECT_TRUE(manager->OnFinishedSceneTransition.Empty());
}

TEST_F(SceneFlowActionsTest, WaitersWithNothingToWaitForFinishWithoutTheEvent) {
  {
    SCOPED_TRACE("no boss queued");
    // Each of these blocks expects "Act" together with `finished`: the action ends, but READY is
    // not sent.
    WaitForBossLoad& a = Waiter<WaitForBossLoad>();
    Go();
    EXPECT_EQ(StateName(), "Act");
    EXPECT_TRUE(a.finished);
    EXPECT_TRUE(manager->OnLoadedBoss.Empty());
  }
  {
    SCOPED_TRACE("no transition");
    WaitForSceneLoadFinish& a = Waiter<WaitForSceneLoadFinish>();
    Go();
    EXPECT_EQ(StateName(), "Act");
    EXPECT_TRUE(a.finished);
  }
  {
    SCOPED_TRACE("hero in position");
    SceneObject& heroObject = SceneObject::Create("Hero_1");
    HeroController& hero = heroObject.AddComponent<HeroController>();
    // The frame runs before isHeroInPosition is set, so nothing the component does in it can
    // overwrite the flag.
    Frames(1);
    hero.isHeroInPosition = true;
    WaitForHeroInPosition& a = Waiter<WaitForHeroInPosition>();
    // Even with skipping turned off, a hero already in position ends the action without an event
    // or a subscription.
    a.skipIfAlreadyPositioned = engine::BoolParam(false);
    Go();
    EXPECT_EQ(StateName(), "Act");
    EXPECT_TRUE(a.finished);
    EXPECT_TRUE(hero.heroInPosition.Empty());

    // The counterpart: with the flag false the action subscribes and waits for the hero's notice.
    hero.isHeroInPosition = false;
    WaitForHeroInPosition& waiting = Waiter<WaitForHeroInPosition>();
    Go();
    EXPECT_FALSE(waiting.finished);
    // The notice carries a bool; false still counts as arrival and sends READY.
    hero.heroInPosition.Raise(false);
    EXPECT_EQ(StateName(), "READY");
  }
}

TEST_F(SceneFlowActionsTest, DreamTravelFollowsTheSceneTable) {
  struct Row {
    const char* scene;
    bool bossRush;
    const char* expected;
  };
  // "CV_Workshop" is refused only during boss rush, while "CV_Land_of_Storms" is refused even
  // outside it. The lower-case "cv_workshop" is allowed in boss rush, so names are matched by
  // case.
  const Row rows[] = {
      {"CV_Workshop", true, "NO"},        {"CV_Workshop", false, "YES"},     {"CV_Atrium_Roof", true, "NO"},
      {"CV_Land_of_Storms", false, "NO"}, {"CV_Unlock_Wastes", true, "NO"},  {"Town_03", true, "YES"},
      {"cv_workshop", true, "YES"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.scene) + (row.bossRush ? " boss rush" : ""));
    EnterScene(row.scene);
    Data().bossRushMode = row.bossRush;
    CheckCanDreamWarpInScene& a = Arm<CheckCanDreamWarpInScene>({"YES", "NO"});
    a.trueEvent = EventRef("YES");
    a.falseEvent = EventRef("NO");
    Go();
    EXPECT_EQ(StateName(), row.expected);
  }
}

TEST_F(SceneFlowActionsTest, DreamTravelWithoutAGameManagerIsRefused) {
  EnterScene("Town_03");
  // "Town_03" is allowed in the table test above, so a NO here comes from the missing manager.
  // DestroyNow takes effect without a frame in between.
  engine::DestroyNow(manager->Object());
  CheckCanDreamWarpInScene& a = Arm<CheckCanDreamWarpInScene>({"YES", "NO"});
  a.trueEvent = EventRef("YES");
  a.falseEvent = EventRef("NO");
  Go();
  EXPECT_EQ(StateName(), "NO");
}

TEST_F(SceneFlowActionsTest, SceneNameIsComparedExactly) {
  // The active scene carries a "_boss" suffix, yet the name that matches is "Town_03": the
  // comparison uses the name without the suffix. The full "Town_03_boss" and the lower-case
  // "town_03" both go to OTHER.
  EnterScene("Town_03_boss");
  for (const char* name : {"Town_03", "town_03", "Town_03_boss"}) {
    SCOPED_TRACE(name);
    CheckSceneName& a = Arm<CheckSceneName>({"SAME", "OTHER"});
    a.sceneName = engine::StringParam(std::string(name));
    a.equalEvent = EventRef("SAME");
    a.notEqualEvent = EventRef("OTHER");
    Go();
    EXPECT_EQ(StateName(), std::string(name) == "Town_03" ? "SAME" : "OTHER");
  }
}

// The zone is compared by its name, exactly; a room without settings is in zone "NONE".
TEST_F(SceneFlowActionsTest, MapZoneIsComparedByNameExactly) {
  auto& settings = SceneObject::Create("_SceneManager").AddComponent<SceneManager>();
  settings.mapZone = GlobalEnums::MapZone::TOWN;
  struct Row {
    const char* zone;
    bool withSettings;
    const char* state;
  };
  // The last two rows repeat the check with no settings: "NONE" then matches and "TOWN" no longer
  // does, although the settings object still exists in the world.
  const Row rows[] = {{"TOWN", true, "SAME"}, {"town", true, "OTHER"}, {"CLIFFS", true, "OTHER"},
                      {"NONE", false, "SAME"}, {"TOWN", false, "OTHER"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.zone << (row.withSettings ? "" : " without settings"));
    // An empty Ref stands for a room without settings; the zone is taken through the manager's
    // `sm`, not by searching the scene.
    manager->sm = row.withSettings ? engine::Ref<SceneManager>(&settings) : engine::Ref<SceneManager>();
    CheckCurrentMapZone& a = Arm<CheckCurrentMapZone>({"SAME", "OTHER"});
    a.mapZone = engine::StringParam(std::string(row.zone));
    a.equalEvent = EventRef("SAME");
    a.notEqualEvent = EventRef("OTHER");
    Go();
    EXPECT_EQ(StateName(), row.state);
  }
}

// Without a manager neither sends nor fails: each only finishes, after the one lookup's error.
TEST_F(SceneFlowActionsTest, ZoneCheckAndGameEndingWithAndWithoutAManager) {
  ReportGameEnding& ending = Arm<ReportGameEnding>({});
  Go();
  EXPECT_TRUE(ending.finished);
  EXPECT_EQ(StateName(), "Act");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

  engine::DestroyNow(manager->Object());
  // The object is already gone, so the pointer is cleared to keep the rest of the test from
  // following it.
  manager = nullptr;
  log.Clear();
  ReportGameEnding& alone = Arm<ReportGameEnding>({}, "Enemy_2");
  Go();
  EXPECT_TRUE(alone.finished);
  CheckCurrentMapZone& check = Arm<CheckCurrentMapZone>({"SAME", "OTHER"}, "Enemy_3");
  // "NONE" is what a room without settings would match, so staying in "Act" shows that a missing
  // manager is not treated as such a room.
  check.mapZone = engine::StringParam(std::string("NONE"));
  check.equalEvent = EventRef("SAME");
  check.notEqualEvent = EventRef("OTHER");
  Go();
  EXPECT_EQ(StateName(), "Act") << "no event without a manager";
  EXPECT_TRUE(check.finished);
  // One error for each of the two actions run since the log was emptied.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0);
}

TEST_F(SceneFlowActionsTest, BeginSceneTransitionAsksTheLoaderNotToWaitForTheFade) {
  for (bool prevent : {true, false}) {
    SCOPED_TRACE(prevent);
    // Used without a machine or a manager, because MakeRequest only turns the action's fields into
    // a request.
    BeginSceneTransition a;
    // Comes before the assignments, which it could otherwise undo. The test sets no entry gate, so
    // the "left1" expected below is the action's own default.
    a.Reset();
    a.sceneName = engine::StringParam(std::string("Town_04"));
    a.entryDelay = engine::FloatParam(0.5f);
    a.visualization = engine::EnumParam<GameManager::SceneLoadVisualizations>(GameManager::SceneLoadVisualizations::Dream);
    a.preventCameraFadeOut = prevent;
    const auto request = a.MakeRequest();
    EXPECT_EQ(request->SceneName, "Town_04");
    EXPECT_EQ(request->EntryGateName, "left1");
    EXPECT_FLOAT_EQ(request->EntryDelay, 0.5f);
    EXPECT_EQ(request->Visualization, GameManager::SceneLoadVisualizations::Dream);
    // True in both passes: the action's preventCameraFadeOut does not reach the request's field of
    // the same name. It only decides the wait for the fade, so true gives a wait of false and
    // false a wait of true.
    EXPECT_TRUE(request->PreventCameraFadeOut);
    EXPECT_EQ(request->WaitForSceneTransitionCameraFade, !prevent);
    EXPECT_FALSE(request->AlwaysUnloadUnusedAssets);
  }
}

TEST_F(SceneFlowActionsTest, BeginSceneTransitionStartsTheManagersTransition) {
  // A scene that can load, in a fetch that outlasts the test.
  engine::Scenes::Register("Town_04", [](engine::Scene&) {});
  // Keeps the load pending, so the transition is still running when the flag is checked.
  engine::Scenes::SetFetchFrames(100000);
  BeginSceneTransition& a = Arm<BeginSceneTransition>({});
  a.Reset();
  a.sceneName = engine::StringParam(std::string("Town_04"));
  Go();
  // The flag is up as soon as Go returns, and the action finishes without waiting for the load.
  EXPECT_TRUE(manager->IsInSceneTransition);
  EXPECT_TRUE(a.finished);
}

TEST_F(SceneFlowActionsTest, WithoutAManagerTheGameStateCheckGoesOtherwiseAndLogs) {
  // With a manager the state picks its own event; this first half shows that OTHER below is due to
  // the manager's absence.
  manager->gameState = GlobalEnums::GameState::PLAYING;
  CheckGameState& playing = Arm<CheckGameState>({"PLAY", "OTHER"});
  playing.playing = EventRef("PLAY");
  playing.otherwise = EventRef("OTHER");
  Go();
  EXPECT_EQ(StateName(), "PLAY");

  engine::Destroy(manager->Object());
  Frames(1);
  log.Clear();
  CheckGameState& none = Arm<CheckGameState>({"PLAY", "OTHER"});
  none.playing = EventRef("PLAY");
  none.otherwise = EventRef("OTHER");
  Go();
  EXPECT_EQ(StateName(), "OTHER");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot CheckGameState() before the game manager is loaded."));

  // Also finishes after logging, so a state holding it is not left waiting for a transition that
  // cannot start.
  BeginSceneTransition& begin = Arm<BeginSceneTransition>({});
  begin.Reset();
  Go();
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "Cannot BeginSceneTransition() before the game manager is loaded."));
  EXPECT_TRUE(begin.finished);
}

TEST_F(SceneFlowActionsTest, SwitchOnPlatformSendsByTheRuntimePlatform) {
  struct Row {
    engine::PlatformId platform;
    const char* expected;
  };
  // The three desktop players share one event, but the Linux editor counts as "Other", as does
  // Android.
  const Row rows[] = {
      {engine::PlatformId::LinuxPlayer, "Standalone"}, {engine::PlatformId::WindowsPlayer, "Standalone"},
      {engine::PlatformId::MacPlayer, "Standalone"},   {engine::PlatformId::PlayStation4, "PS4"},
      {engine::PlatformId::XboxOne, "XB1"},            {engine::PlatformId::SwitchConsole, "Switch"},
      {engine::PlatformId::Android, "Other"},          {engine::PlatformId::LinuxEditor, "Other"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(engine::PlatformName(row.platform));
    engine::App::SetPlatform(row.platform);
    // All five events are armed, so a wrong choice shows up as another state's name instead of as
    // no move.
    SwitchOnPlatform& a = Arm<SwitchOnPlatform>({"Standalone", "Switch", "PS4", "XB1", "Other"});
    a.Standalone = EventRef("Standalone");
    a.Switch = EventRef("Switch");
    a.PS4 = EventRef("PS4");
    a.XB1 = EventRef("XB1");
    a.Other = EventRef("Other");
    Go();
    EXPECT_EQ(StateName(), row.expected);
  }
}

// The clock exactly at the stored limit counts as past it.
TEST_F(SceneFlowActionsTest, TimeLimitAtExactlyTheStoredTimeIsAbove) {
  TimeLimitSet& set = Arm<TimeLimitSet>({});
  set.timeDelay = engine::FloatParam(0.5f);
  set.storeValue = engine::FloatParam(0.0f);
  Go();
  // Now() is read after the action ran, so this relies on Go not moving the clock on after entry.
  EXPECT_FLOAT_EQ(set.storeValue.Value(), engine::Time::Now() + 0.5f);

  struct Row {
    float offset;
    const char* expected;
  };
  // With the clock at t, a limit of t or t - 0.01 gives ABOVE and t + 0.01 gives BELOW.
  for (const Row& row : {Row{0.0f, "ABOVE"}, Row{0.01f, "BELOW"}, Row{-0.01f, "ABOVE"}}) {
    SCOPED_TRACE(row.offset);
    TimeLimitCheck& check = Arm<TimeLimitCheck>({"ABOVE", "BELOW"});
    check.aboveEvent = EventRef("ABOVE");
    check.belowEvent = EventRef("BELOW");
    Go();
    // The first entry only gets the machine going. The limit is then set from the current clock
    // with no frame before the second entry, so the offset is exact when the action compares.
    M().SendEvent("LEAVE");
    check.storedValue = engine::FloatParam(engine::Time::Now() + row.offset);
    M().SendEvent("GO");
    EXPECT_EQ(StateName(), row.expected);
  }
}

TEST_F(SceneFlowActionsTest, WaitRandomCountsScaledOrRealTime) {
  {
    SCOPED_TRACE("no wait");
    WaitRandom& a = Arm<WaitRandom>({"DONE"});
    a.Reset();
    // A maximum of zero leaves nothing to wait for, and the event goes during Go without a further
    // frame.
    a.timeMax = engine::FloatParam(0.0f);
    a.finishEvent = EventRef("DONE");
    Go();
    EXPECT_EQ(StateName(), "DONE");
  }
  for (bool realTime : {false, true}) {
    SCOPED_TRACE(realTime);
    // The previous pass left the scale at 0, so each pass starts from normal time again.
    engine::Time::SetTimeScale(1.0f);
    WaitRandom& a = Arm<WaitRandom>({"DONE"});
    // Equal limits take the chance out of the random wait: it is 0.1 s.
    a.timeMin = engine::FloatParam(0.1f);
    a.timeMax = engine::FloatParam(0.1f);
    a.finishEvent = EventRef("DONE");
    a.realTime = realTime;
    Go();
    engine::Time::SetTimeScale(0.0f);
    // Ten frames of 0.02 s make 0.2 s of real time, past the 0.1 s wait, while scaled time stands
    // still at scale 0. Only the real-time wait finishes.
    Frames(10, 0.02);
    EXPECT_EQ(StateName(), realTime ? "DONE" : "Act");
  }
}

TEST_F(SceneFlowActionsTest, OneStepManagerActions) {
  SceneObject& heroObject = SceneObject::Create("Hero_1");
  heroObject.AddComponent<HeroController>();
  GetHero& getHero = Arm<GetHero>({});
  Go();
  EXPECT_EQ(getHero.storeResult.Get(), &heroObject);

  // The setter runs first, so the getter after it reads back through the manager the true stored
  // here.
  SetRespawningHero& set = Arm<SetRespawningHero>({});
  set.value = engine::BoolParam(true);
  Go();
  EXPECT_TRUE(manager->RespawningHero);
  GetRespawningHero& get = Arm<GetRespawningHero>({});
  get.Reset();
  Go();
  EXPECT_TRUE(get.variable.Value());

  // Counts the notices, so that sending it twice would fail as well as not sending it.
  int destroyed = 0;
  manager->DestroyPersonalPools.Add([&destroyed] { ++destroyed; });
  Arm<DestroyPersonalPools>({});
  Go();
  EXPECT_EQ(destroyed, 1);

  // The collection count is global and may not start at zero, so the test compares it with the
  // count taken just before.
  const int collections = engine::Memory::CollectCount();
  RunGarbageCollector& collect = Arm<RunGarbageCollector>({"COLLECTED"});
  collect.finishEvent = EventRef("COLLECTED");
  Go();
  EXPECT_EQ(engine::Memory::CollectCount(), collections + 1);
  EXPECT_EQ(StateName(), "COLLECTED");
}

}  // namespace
}  // namespace actionstest
