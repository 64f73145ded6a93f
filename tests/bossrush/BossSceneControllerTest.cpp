/*
 * Runs single boss scenes through their controller and checks how a fight starts, ends and hands
 * over. A test arms BossSceneController::SetupEvent or sets up a sequence, creates the controller,
 * raises boss deaths or calls EndBossScene, then steps the frames and reads the controller's
 * flags, the log and the transition events heard. SetupEvent is static and used up by the
 * controller that starts, so it has to be armed before each fight that needs it. The fixture
 * supplies the hero, the event listener and the register that ends a transition.
 */
#include "bossrush/BossSceneController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bossrush/BossSequence.h"
#include "bossrush/BossSequenceController.h"
#include "combat/HealthManager.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "flow/GameManager.h"
#include "foundation/EventRegister.h"
#include "hero/HeroController.h"
#include "tests/bossrush/BossFightKit.h"

namespace {

using Bindings = BossSequenceController::ChallengeBindings;
using GlobalEnums::GameState;

// The events that SetUp listens for. A test finds them in `heard` in the order they were sent, so
// `heard.back()` is the latest transition.
const std::vector<std::string> TransitionEvents{"CV TRANSITION IN", "CV TRANSITION OUT INSTANT", "CV TRANSITION OUT",
                                                "CV TRANSITION OUT STATUE", "CV TRANSITION FINAL"};

// Holds the end register and two counters that StatueFight connects to the controller, so a test
// can tell "the bosses are dead" from "the scene is complete".
class BossSceneControllerTest : public bossrushtest::BossFightTest {
 protected:
  void SetUp() override {
    BossFightTest::SetUp();
    MakeHero();
    Listen(TransitionEvents);
    endRegister = &engine::SceneObject::Create("Transition_End").AddComponent<EventRegister>();
    endRegister->SetSubscribedEvent("Transition_Done");
  }

  // A statue fight as its dialog starts it: an armed set-up, these bosses, and an end
  // transition that waits for "Transition_Done".
  BossSceneController& StatueFight(const std::vector<HealthManager*>& bosses) {
    // Armed before the controller exists, because the controller runs and clears the set-up as it
    // starts. Setting it after Fight would leave this controller without a set-up.
    BossSceneController::SetupEvent = [](BossSceneController& c) { c.BossLevel(1); };
    BossSceneController& controller = Fight([&](BossSceneController& c) {
      // Null entries are passed on as they are, which lets a test include an empty slot in the
      // list.
      for (HealthManager* boss : bosses) c.bosses.emplace_back(boss);
      c.endTransitionEvent = engine::Ref<EventRegister>(endRegister);
    });
    // The counters are zeroed and the handlers added after Fight returns, so they count only what
    // happens from here on.
    completed = bossesDead = 0;
    controller.OnBossSceneComplete.Add([this] { ++completed; });
    controller.OnBossesDead.Add([this] { ++bossesDead; });
    return controller;
  }

  EventRegister* endRegister = nullptr;
  int completed = 0;
  int bossesDead = 0;
};

// The count goes 2, 1, 0 over the two deaths. OnBossesDead comes at once with the last death,
// while OnBossSceneComplete has to wait for the pause and the transition out.
TEST_F(BossSceneControllerTest, TheSceneEndsAtTheLastOfTwoBossDeaths) {
  HealthManager& first = Boss("Boss_1");
  HealthManager& second = Boss("Boss_2");
  BossSceneController& controller = StatueFight({&first, nullptr, &second});
  EXPECT_EQ(controller.BossLevel(), 1) << "the armed set-up ran";
  EXPECT_EQ(controller.bossesLeft, 2) << "the empty entry is not counted";
  EXPECT_FALSE(static_cast<bool>(BossSceneController::SetupEvent)) << "the set-up is one-shot";

  first.OnDeath.Raise();
  EXPECT_EQ(controller.bossesLeft, 1);
  // Six seconds is longer than the pause after a finished fight, so an end wrongly started by the
  // first death would show here.
  Run(6.0);
  EXPECT_EQ(bossesDead, 0);
  EXPECT_FALSE(controller.endedScene);

  second.OnDeath.Raise();
  EXPECT_EQ(bossesDead, 1);
  controller.EndBossScene();
  EXPECT_EQ(bossesDead, 1) << "a later end from a machine does nothing";

  // The transition out starts after the five-second pause and waits for its end event.
  Run(4.9);
  // The two runs bracket the pause: 4.9 s is still inside it, and 4.9 + 0.2 = 5.1 s is past it.
  EXPECT_FALSE(controller.isTransitioningOut);
  Run(0.2);
  EXPECT_TRUE(controller.isTransitioningOut);
  EXPECT_TRUE(BossSceneController::IsTransitioning());
  EXPECT_EQ(heard.back(), "CV TRANSITION OUT STATUE");
  // No length of time completes the scene at this point; it takes the event that `endRegister` is
  // subscribed to.
  Run(2.0);
  EXPECT_EQ(completed, 0);
  EventRegister::SendEvent("Transition_Done");
  Step1(2);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Boss scene ended"));
  EXPECT_FALSE(controller.restoreBindingsOnDestroy);
}

// With an empty boss list there is no death to count down from, so even ten seconds end nothing.
// The explicit call to CheckBossesDead finds no boss left and raises the event.
TEST_F(BossSceneControllerTest, ASceneWithoutBossesEndsOnlyWhenTold) {
  BossSceneController& controller = StatueFight({});
  Run(10.0);
  EXPECT_EQ(bossesDead, 0);
  controller.CheckBossesDead();
  EXPECT_EQ(bossesDead, 1);
}

// Both passes hit the hero one second after the boss dies, which is inside the pause. Only the
// first also hits during the fight, so the recorded damage must equal `hitBeforeDeath`.
TEST_F(BossSceneControllerTest, AHitCountsDuringTheFightButNotInThePauseAfterIt) {
  BossSequence& sequence = Sequence("Seq_A", {&Scene("A"), &Scene("B")});
  for (const bool hitBeforeDeath : {true, false}) {
    SCOPED_TRACE(hitBeforeDeath ? "hit during the fight" : "hit in the pause");
    // Each pass sets up a new run, so the damage recorded in the first does not carry over to the
    // second.
    BossSequenceController::SetupNewSequence(&sequence, Bindings::None, "bossDoorStateTier1", 0);
    HealthManager& boss = Boss("Boss_1");
    BossSceneController& controller = Fight([&](BossSceneController& c) { c.bosses.emplace_back(&boss); });
    Step1();
    if (hitBeforeDeath) hero->OnTakenDamage.Raise();
    boss.OnDeath.Raise();
    Run(1.0);
    hero->OnTakenDamage.Raise();
    EXPECT_EQ(BossSequenceController::OstrelDamaged(), hitBeforeDeath);
    // The controller is destroyed at the end of the pass so that the next one starts with no other
    // controller alive.
    engine::DestroyNow(controller.Object());
  }
}

TEST_F(BossSceneControllerTest, TheSceneCompletesTheFrameAfterItMayBeLeft) {
  BossSceneController& controller = StatueFight({});
  controller.doTransitionOut = false;
  // With no pause and no transition out, CanTransition is the one thing left that holds the
  // completion back. Three seconds pass without it, and one frame after it is allowed the scene
  // completes.
  controller.bossesDeadWaitTime = 0.0f;
  controller.CanTransition(false);
  controller.EndBossScene();
  Run(3.0);
  EXPECT_EQ(completed, 0);
  controller.CanTransition(true);
  Step1();
  EXPECT_EQ(completed, 1);
}

// The end waits while the hero is respawning from a hazard. If the hero is dead once that wait is
// over, the scene never reports completion, and `restoreBindingsOnDestroy` stays true so that
// destroying the controller still gives the bindings back.
TEST_F(BossSceneControllerTest, TheHeroDyingStopsTheEndWithoutCompleting) {
  BossSceneController& controller = StatueFight({});
  controller.doTransitionOut = false;
  controller.bossesDeadWaitTime = 0.0f;
  hero->cState->hazardRespawning = true;
  controller.EndBossScene();
  Run(1.0);
  EXPECT_EQ(completed, 0) << "waits for the hazard respawn";
  hero->cState->hazardRespawning = false;
  hero->cState->dead = true;
  Run(1.0);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(controller.restoreBindingsOnDestroy);
}

// Neither a set-up nor a run exists here, so the controller tries to resume a stored run, logs the
// error and goes on without a transition. The boss is listed but not counted, which is why its
// death does not end the scene.
TEST_F(BossSceneControllerTest, ASceneWithoutSetupShowsNoTransitionAndCountsNoBosses) {
  HealthManager& boss = Boss("Boss_1");
  engine::SceneObject& overlay = Child(nullptr, "Overlay_Template", false);
  BossSceneController& controller = Fight([&](BossSceneController& c) {
    c.bosses.emplace_back(&boss);
    c.transitionPrefab = engine::Ref<engine::SceneObject>(&overlay);
  });
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot load existing boss sequence if there is none!"));
  EXPECT_FALSE(controller.doTransition);
  Step1();
  EXPECT_TRUE(controller.HasTransitionedIn());
  EXPECT_TRUE(heard.empty());
  // An instance of the overlay would carry the "(Clone)" suffix, so finding none shows that the
  // prefab was not used.
  EXPECT_EQ(engine::World::FindByName("Overlay_Template(Clone)"), nullptr);
  boss.OnDeath.Raise();
  EXPECT_FALSE(controller.endedScene);
}

TEST_F(BossSceneControllerTest, TheTransitionInHoldsTheScreenCoveredFirst) {
  engine::SceneObject& overlay = Child(nullptr, "Overlay_Template", false);
  // An empty set-up is enough: what counts is that one is armed, not what it does.
  BossSceneController::SetupEvent = [](BossSceneController&) {};
  BossSceneController& controller = Fight([&](BossSceneController& c) {
    c.transitionInHoldTime = 1.0f;
    c.transitionPrefab = engine::Ref<engine::SceneObject>(&overlay);
  });
  Step1();
  // The instant event covers the screen in the first frame. The uncovering event follows only
  // after the hold time of 1 s, and HasTransitionedIn turns true with it.
  EXPECT_EQ(heard, std::vector<std::string>{"CV TRANSITION OUT INSTANT"});
  EXPECT_FALSE(controller.HasTransitionedIn());
  Run(1.0);
  EXPECT_EQ(heard, (std::vector<std::string>{"CV TRANSITION OUT INSTANT", "CV TRANSITION IN"}));
  EXPECT_TRUE(controller.HasTransitionedIn());
}

// A missing prefab or end event is logged and does not stall the scene. The transition in still
// sends its event, and the end completes without waiting because there is no register to wait for.
TEST_F(BossSceneControllerTest, MissingTransitionPartsAreReported) {
  BossSceneController::SetupEvent = [](BossSceneController&) {};
  BossSceneController& controller = Fight([](BossSceneController& c) { c.bossesDeadWaitTime = 0.0f; });
  Step1();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Boss Scene Controller has no transition prefab assigned!"));
  EXPECT_EQ(heard, std::vector<std::string>{"CV TRANSITION IN"});
  controller.EndBossScene();
  Step1(5);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Boss Scene controller has no end transition event assigned!"));
  EXPECT_FALSE(controller.isTransitioningOut);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Boss scene ended")) << "nothing to wait for";
}

// The event depends on the place in the run: the first of two scenes sends "CV TRANSITION OUT" and
// the last sends "CV TRANSITION FINAL". A statue fight, which has no run, sends "CV TRANSITION OUT
// STATUE".
TEST_F(BossSceneControllerTest, SequenceScenesSendTheirOwnTransitionOut) {
  BossSequence& sequence = Sequence("Seq_A", {&Scene("A"), &Scene("B")});
  BossSequenceController::SetupNewSequence(&sequence, Bindings::None, "bossDoorStateTier1", 0);
  BossSceneController& first = QuickFight();
  // Switched on after QuickFight has made the controller and before Win, since it is read when the
  // scene ends.
  first.doTransitionOut = true;
  Win(first);
  EXPECT_EQ(heard.back(), "CV TRANSITION OUT");
  engine::DestroyNow(first.Object());
  BossSceneController& last = QuickFight();
  last.doTransitionOut = true;
  Win(last);
  EXPECT_EQ(heard.back(), "CV TRANSITION FINAL");
}

// The last argument of ReportHealth forces the entry. Without it the minion's 10 and 20 are
// dropped, because it is not in `bosses`; with it they are stored like a boss's.
TEST_F(BossSceneControllerTest, OnlyListedBossesReportTheirHealthUnlessForced) {
  HealthManager& boss = Boss("Boss_1");
  HealthManager& minion = Boss("Enemy_1");
  BossSceneController& controller = StatueFight({&boss});
  BossSceneController::ReportHealth(&minion, 10, 20, false);
  BossSceneController::ReportHealth(&boss, 100, 150, false);
  // The size is checked before the lookups below, because a lookup with operator[] on a standard
  // map would itself add a missing key.
  EXPECT_EQ(controller.BossHealthLookup.size(), 1u);
  EXPECT_EQ(controller.BossHealthLookup[engine::Ref<HealthManager>(&boss)].adjustedHP, 150);
  BossSceneController::ReportHealth(&minion, 10, 20, true);
  EXPECT_EQ(controller.BossHealthLookup[engine::Ref<HealthManager>(&minion)].baseHP, 10);
}

TEST_F(BossSceneControllerTest, TheRunTimerAdvancesOnlyWhileTheGameIsInPlay) {
  struct Row {
    GameState state;
    bool counts;
  };
  const Row rows[] = {{GameState::ENTERING_LEVEL, true}, {GameState::PLAYING, true},  {GameState::EXITING_LEVEL, true},
                      {GameState::PAUSED, false},        {GameState::CUTSCENE, false}, {GameState::LOADING, false}};
  BossSequence& sequence = Sequence("Seq_A", {&Scene("A")});
  BossSequenceController::SetupNewSequence(&sequence, Bindings::None, "bossDoorStateTier1", 0);
  QuickFight();
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.state));
    gm->SetState(row.state);
    BossSequenceController::Timer(0.0f);
    Step1(10);
    EXPECT_NEAR(BossSequenceController::Timer(), row.counts ? 0.2f : 0.0f, 1e-5f);
  }
}

}  // namespace
