/*
 * Follows a run through a boss sequence: starting it, playing its scenes, binding the hero,
 * recording the result on the door and resuming a stored run. The run's state is static in
 * BossSequenceController, while each scene is a BossSceneController that applies the bindings when
 * it starts, moves the index on when it is won and gives the bindings back if it is destroyed
 * before that. Tests therefore call Start first, then create fights and win or destroy them, and
 * read the player data, the machines and the log. ResumeTest skips Start and lets the first fight
 * pick up the run from the player data.
 */
#include "bossrush/BossSequenceController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bossrush/BossScene.h"
#include "bossrush/BossSceneController.h"
#include "bossrush/BossSequence.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "flow/GameManager.h"
#include "flow/TransitionPoint.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "persistence/StaticVariableList.h"
#include "presentation/GameCameras.h"
#include "services/AchievementHandler.h"
#include "tests/bossrush/BossFightKit.h"

namespace {

using Bindings = BossSequenceController::ChallengeBindings;
using Completion = BossSequenceDoor::Completion;
// The bindings are flags joined with |. A run that has all four also earns the door's
// `allBindings`.
constexpr Bindings AllBindings = Bindings::Nail | Bindings::Shell | Bindings::Charms | Bindings::Soul;

// The shared fixture of this file, also used under the name GameManagerTest. It adds a hero to the
// boss fight room, since the bindings and the hit record need one.
class BossSequenceControllerTest : public bossrushtest::BossFightTest {
 protected:
  void SetUp() override {
    BossFightTest::SetUp();
    MakeHero();
  }

  // Starts a run on door "bossDoorStateTier1", as the door's dialog does.
  void Start(BossSequence& sequence, Bindings bindings) {
    BossSequenceController::SetupNewSequence(&sequence, bindings, "bossDoorStateTier1", 0);
  }

  // Plays the run's scenes one after another; each scene is won at once and goes when the
  // next one comes, so the last one's machines can still be read.
  void PlayThrough(int scenes) {
    for (int i = 0; i < scenes; ++i) {
      // The previous controller has to go before the next is made, as Instance names just one. It
      // may also be a fight left over from an earlier call or from the test itself, and it is null
      // when there is none.
      if (BossSceneController* previous = BossSceneController::Instance.Get()) engine::DestroyNow(previous->Object());
      Win(QuickFight());
    }
  }

  // The scene chosen when a run ends is handed on through the static variable list under this key.
  static std::string EndScene() { return StaticVariableList::GetValue<std::string>("cvEndScene"); }
};

TEST_F(BossSequenceControllerTest, BoundNailDamageCapsOrLowersThePlayersDamage) {
  struct Row {
    int player;
    float factor;
    int expected;
  };
  // The cap is 5: above it the cap holds; at or below it the factor applies, halves to even.
  const Row rows[] = {{21, 0.8f, 5}, {5, 0.8f, 4}, {3, 0.5f, 2}, {5, 0.5f, 2}, {7, 0.5f, 5}, {1, 0.5f, 0}};
  BossSequence& sequence = Sequence("Seq_A", {&Scene("A")});
  Start(sequence, Bindings::Nail);
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.player << " at " << row.factor);
    data->nailDamage = row.player;
    // The factor is changed while the run is on and counts at once, because the result is worked
    // out from the sequence at each call.
    sequence.lowerNailDamagePercentage = row.factor;
    EXPECT_EQ(BossSequenceController::BoundNailDamage(), row.expected);
  }
}

// The sequence's maximum is 5 and charm 23 adds 2, giving 7. Once the charm is broken, or taken
// off by the charms binding, the result is the plain 5 again.
TEST_F(BossSequenceControllerTest, BoundMaxHealthCountsCharm23OnlyWhileWornAndWhole) {
  BossSequence& sequence = Sequence("Seq_A", {&Scene("A")});
  sequence.maxHealth = 5;
  Start(sequence, Bindings::Shell);
  // The list and the charm's flag are separate fields, so both are set to make a charm that is
  // really worn.
  data->equippedCharms = {23};
  data->equippedCharm_23 = true;
  EXPECT_EQ(BossSequenceController::BoundMaxHealth(), 7);
  data->brokenCharm_23 = true;
  EXPECT_EQ(BossSequenceController::BoundMaxHealth(), 5);

  // Under the charms binding the charm is taken off, so the plain maximum applies.
  data->brokenCharm_23 = false;
  Start(sequence, Bindings::Shell | Bindings::Charms);
  // Called directly because this test creates no fight that would apply the bindings. Until then
  // the charm is still worn.
  BossSequenceController::ApplyBindings();
  EXPECT_FALSE(data->equippedCharm_23);
  EXPECT_EQ(BossSequenceController::BoundMaxHealth(), 5);
}

// The door starts out unlocked with one viewed boss. A full run with all bindings and no hit adds
// its flags and must leave those two as they were.
TEST_F(BossSequenceControllerTest, ARunOnlyEverRaisesTheDoorsFlags) {
  BossSequence& sequence = Sequence("Seq_A", {&Scene("A"), &Scene("B")});
  data->bossDoorStateTier1.unlocked = true;
  data->bossDoorStateTier1.viewedBossSceneCompletions = {"Boss_1"};

  Start(sequence, AllBindings);
  PlayThrough(2);
  EXPECT_TRUE(BossSequenceController::WasCompleted());
  Completion expected;
  expected.unlocked = true;
  expected.viewedBossSceneCompletions = {"Boss_1"};
  expected.completed = expected.allBindings = expected.noHits = true;
  expected.boundNail = expected.boundShell = expected.boundCharms = expected.boundSoul = true;
  // The whole record is compared, so a field changed by mistake fails the test even if it is not
  // named here.
  EXPECT_EQ(data->bossDoorStateTier1, expected);

  // A plain run in which the hero is hit lowers nothing.
  Start(sequence, Bindings::None);
  BossSceneController& first = QuickFight();
  // This hit comes during the fight, so the second run itself does not earn `noHits`; the door
  // keeps the flag from the first run.
  hero->OnTakenDamage.Raise();
  Win(first);
  engine::DestroyNow(first.Object());
  PlayThrough(1);
  EXPECT_TRUE(BossSequenceController::WasCompleted());
  EXPECT_EQ(data->bossDoorStateTier1, expected);
}

// The HUD hears the bindings come on when the fight starts and go when it ends, in this order.
TEST_F(BossSequenceControllerTest, BindingsAreShownWhenAppliedAndHiddenWhenRestored) {
  Listen({"SHOW BOUND NAIL", "SHOW BOUND CHARMS", "UPDATE BLUE HEALTH", "BIND VESSEL ORB", "HIDE BOUND NAIL",
          "HIDE BOUND CHARMS", "UNBIND VESSEL ORB"});
  BossSequence& sequence = Sequence("Seq_A", {&Scene("A"), &Scene("B")});
  Start(sequence, Bindings::Nail | Bindings::Charms | Bindings::Soul);
  BossSceneController& fight = QuickFight();
  // The events are read one frame after the fight was made, when the bindings have been applied.
  Step1();
  EXPECT_EQ(heard, (std::vector<std::string>{"SHOW BOUND NAIL", "SHOW BOUND CHARMS", "UPDATE BLUE HEALTH",
                                             "BIND VESSEL ORB"}));
  // Cleared so that the second check sees only what the restore sends.
  heard.clear();
  // The fight is destroyed without being won, which restores the bindings at once: the events are
  // there without another frame.
  engine::DestroyNow(fight.Object());
  EXPECT_EQ(heard, (std::vector<std::string>{"UPDATE BLUE HEALTH", "HIDE BOUND NAIL", "HIDE BOUND CHARMS",
                                             "UNBIND VESSEL ORB"}));
}

// The first of the two scenes must queue nothing. Only winning the last one completes the run and
// queues the sequence's key, and it does so once.
TEST_F(BossSequenceControllerTest, ACompletedSequenceQueuesItsAchievement) {
  AchievementHandler& handler = gm->Object().AddComponent<AchievementHandler>();
  // The handler is attached and linked before the run, because the game manager's reference is
  // where the achievement gets queued.
  gm->achievementHandler = engine::Ref<AchievementHandler>(&handler);
  BossSequence& sequence = Sequence("Seq_A", {&Scene("A"), &Scene("B")});
  sequence.achievementKey = "ACH_1";
  Start(sequence, Bindings::None);
  PlayThrough(1);
  EXPECT_TRUE(handler.queuedAchievements.empty()) << "not before the last scene";
  PlayThrough(1);
  EXPECT_TRUE(BossSequenceController::WasCompleted());
  EXPECT_EQ(handler.queuedAchievements, (std::vector<std::string>{"ACH_1"}));
}

// Two of the four bindings are on, so those two are recorded, the others stay false and
// `allBindings` is not earned. The hit comes before the win, so it counts against `noHits`.
TEST_F(BossSequenceControllerTest, ARunRecordsOnlyTheBindingsItHad) {
  BossSequence& sequence = Sequence("Seq_A", {&Scene("A")});
  Start(sequence, Bindings::Nail | Bindings::Soul);
  BossSceneController& fight = QuickFight();
  hero->OnTakenDamage.Raise();
  Win(fight);
  const Completion& record = data->bossDoorStateTier1;
  EXPECT_TRUE(record.completed);
  EXPECT_TRUE(record.boundNail);
  EXPECT_TRUE(record.boundSoul);
  EXPECT_FALSE(record.boundShell);
  EXPECT_FALSE(record.boundCharms);
  EXPECT_FALSE(record.allBindings);
  EXPECT_FALSE(record.noHits) << "the hero was hit during the fight";
}

// The flag named by `customEndScenePlayerData` remembers that the custom scene was shown. It is
// false in the first run, which shows "End_Custom" and sets it; the second run finds it true and
// falls back to "CV_End_Sequence".
TEST_F(BossSequenceControllerTest, TheCustomEndSceneIsShownOnTheFirstCompletionOnly) {
  BossSequence& sequence = Sequence("Seq_A", {&Scene("A")});
  sequence.customEndScene = "End_Custom";
  sequence.customEndScenePlayerData = "bossRushMode";
  Start(sequence, Bindings::None);
  PlayThrough(1);
  EXPECT_EQ(EndScene(), "End_Custom");
  EXPECT_TRUE(data->bossRushMode);
  EXPECT_EQ(dreamReturn->ActiveStateName(), "DREAM EXIT");

  Start(sequence, Bindings::None);
  PlayThrough(1);
  EXPECT_EQ(EndScene(), "CV_End_Sequence");

  // Without a flag the custom scene is shown every time.
  sequence.customEndScenePlayerData = "";
  Start(sequence, Bindings::None);
  PlayThrough(1);
  EXPECT_EQ(EndScene(), "End_Custom");
}

// The indices are A 0, H1 1, H2 2, B 3 and H3 4. Winning A passes over the locked H1 and lands on
// 2; winning H2 goes to 3. After B only H3 is left, which cannot load, so the run is complete.
TEST_F(BossSequenceControllerTest, LockedHiddenScenesAreSkippedAlsoAtTheEnd) {
  BossScene& hiddenLocked = LockedScene("H1");
  hiddenLocked.isHidden = true;
  BossScene& hiddenOpen = Scene("H2");
  hiddenOpen.isHidden = true;
  BossScene& lastLocked = LockedScene("H3");
  lastLocked.isHidden = true;
  BossSequence& sequence = Sequence("Seq_A", {&Scene("A"), &hiddenLocked, &hiddenOpen, &Scene("B"), &lastLocked});
  Start(sequence, Bindings::None);

  BossSceneController& first = QuickFight();
  Win(first);
  EXPECT_EQ(BossSequenceController::BossIndex(), 2);
  // The next scene goes to the machine as variables, and the state shows the event that sets it
  // off.
  EXPECT_EQ(enterNext->Variables().GetString("To Scene"), "Scene_H2");
  EXPECT_EQ(enterNext->Variables().GetString("Entry Door"), "door_dreamEnter");
  EXPECT_EQ(enterNext->ActiveStateName(), "DREAM RETURN");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Continuing boss sequence..."));
  engine::DestroyNow(first.Object());

  PlayThrough(1);
  EXPECT_EQ(BossSequenceController::BossIndex(), 3);
  EXPECT_FALSE(BossSequenceController::WasCompleted());

  // The last scene to play is B: the locked one after it ends the sequence with B.
  BossSceneController& last = QuickFight();
  Win(last);
  EXPECT_TRUE(BossSequenceController::WasCompleted());
  EXPECT_EQ(EndScene(), "CV_End_Sequence");
  // At the end of the run the machine that enters the next scene is left alone and the one that
  // leaves the dream is used instead.
  EXPECT_EQ(enterNext->ActiveStateName(), "Idle");
  EXPECT_EQ(dreamReturn->ActiveStateName(), "DREAM EXIT");
}

TEST_F(BossSequenceControllerTest, CharmsAndOverchargeComeBackExactly) {
  // EquipCharm fills the list and the flags are set by hand on the next line. The binding has to
  // save and clear both.
  for (const int charm : {3, 11, 23}) data->EquipCharm(charm);
  data->equippedCharm_3 = data->equippedCharm_11 = data->equippedCharm_23 = true;
  data->overcharmed = true;
  // Charm 5 was not worn before the fight, so a restore that switched on every flag would be
  // caught by it.
  data->equippedCharm_5 = false;
  BossSequence& sequence = Sequence("Seq_A", {&Scene("A"), &Scene("B")});
  Start(sequence, Bindings::Charms);

  // The bindings are already on when QuickFight returns, so the emptied list can be checked
  // without a step.
  BossSceneController& fight = QuickFight();
  EXPECT_TRUE(data->equippedCharms.empty());
  EXPECT_FALSE(data->equippedCharm_3 || data->equippedCharm_11 || data->equippedCharm_23);
  EXPECT_FALSE(data->overcharmed);

  // Leaving the fight without winning it gives everything back.
  engine::DestroyNow(fight.Object());
  EXPECT_EQ(data->equippedCharms, (std::vector<int>{3, 11, 23}));
  EXPECT_TRUE(data->equippedCharm_3 && data->equippedCharm_11 && data->equippedCharm_23);
  EXPECT_FALSE(data->equippedCharm_5);
  EXPECT_TRUE(data->overcharmed);
  EXPECT_FALSE(BossSequenceController::BoundCharms());

  // A second restore changes nothing.
  data->UnequipCharm(11);
  BossSequenceController::RestoreBindings();
  EXPECT_EQ(data->equippedCharms, (std::vector<int>{3, 23}));
}

// The hero starts with 3 of 9 health. The shell binding lowers the maximum to 4, and the restore
// fills the health to 9 instead of going back to 3. The soul binding sets the 66 soul to 0 when
// the fight starts.
TEST_F(BossSequenceControllerTest, BoundSoulEmptiesTheSoulAndFullHealthReturnsAtTheRestore) {
  data->maxHealthBase = data->maxHealth = 9;
  data->health = 3;
  data->MPCharge = 66;
  BossSequence& sequence = Sequence("Seq_A", {&Scene("A")});
  sequence.maxHealth = 4;
  Start(sequence, Bindings::Soul | Bindings::Shell);
  BossSceneController& fight = QuickFight();
  EXPECT_EQ(data->MPCharge, 0);
  EXPECT_EQ(data->CurrentMaxHealth(), 4);
  engine::DestroyNow(fight.Object());
  EXPECT_EQ(data->health, 9) << "health is refilled to the unbound maximum";
  EXPECT_FALSE(BossSequenceController::BoundShell());
}

// Doors 2 and 5 make two. Door 3 is merely unlocked and does not count, so door 4 is the third
// completed one and tips the answer to true.
TEST_F(BossSequenceControllerTest, BossRushModeUnlocksAtTheThirdCompletedDoor) {
  data->bossDoorStateTier2.completed = true;
  data->bossDoorStateTier5.completed = true;
  data->bossDoorStateTier3.unlocked = true;
  EXPECT_FALSE(BossSequenceController::ShouldUnlockCVMode());
  data->bossDoorStateTier4.completed = true;
  EXPECT_TRUE(BossSequenceController::ShouldUnlockCVMode());
  // Once the status record is 1 the answer is false again, although three doors are still
  // completed.
  gm->SetStatusRecordInt(GameManager::RecordBossRushMode, 1);
  EXPECT_FALSE(BossSequenceController::ShouldUnlockCVMode()) << "already unlocked";
}

// Winning a scene links the stored record to the run. UpdateStoredRun then copies the current
// state of that run into the player data, so a save made later in the run is up to date.
TEST_F(BossSequenceControllerTest, AWonSceneStoresTheRunningRecordForTheNextSave) {
  BossSequence& sequence = Sequence("Seq_A", {&Scene("A"), &Scene("B")});
  Start(sequence, Bindings::Nail);
  EXPECT_EQ(BossSequenceController::currentData->bossSequenceName, "Seq_A");
  BossSceneController& fight = QuickFight();
  Win(fight);
  EXPECT_EQ(data->currentBossSequence.bossSequenceName, "Seq_A");
  EXPECT_EQ(data->currentBossSequence.bindings, Bindings::Nail);

  // Later changes to the run are what a save writes.
  BossSequenceController::Timer(42.5f);
  // Restoring clears the bindings of the run, so the stored copy changes from Nail to None.
  BossSequenceController::RestoreBindings();
  BossSequenceController::UpdateStoredRun(*data);
  EXPECT_EQ(data->currentBossSequence.timer, 42.5f);
  EXPECT_EQ(data->currentBossSequence.bindings, Bindings::None);

  // A new run clears the stored one, and the old link is gone.
  Start(sequence, Bindings::Soul);
  // The new run has not won a scene yet, so there is nothing to copy, and the stored record stays
  // at its defaults.
  BossSequenceController::UpdateStoredRun(*data);
  EXPECT_EQ(data->currentBossSequence, BossSequenceController::BossSequenceData{});
}

// Winning A leaves the index at 1, scene B. B has an exit of its own, so the index moves on to 2
// as B starts and not when it is won, and the gate is pointed at C.
TEST_F(BossSequenceControllerTest, ACustomExitLeadsOnToTheNextSceneOnFoot) {
  BossSequence& sequence = Sequence("Seq_A", {&Scene("A"), &Scene("B"), &Scene("C")});
  Start(sequence, Bindings::None);
  PlayThrough(1);
  // The rest of the test counts on B being the current scene, so it stops here if that is not so.
  ASSERT_EQ(BossSequenceController::BossIndex(), 1);

  TransitionPoint& gate = Child(nullptr, "Exit_1").AddComponent<TransitionPoint>();
  BossSceneController& walking = Fight([&](BossSceneController& c) { c.customExitPoint = engine::Ref<TransitionPoint>(&gate); });
  EXPECT_EQ(gate.targetScene, "Scene_C");
  EXPECT_EQ(gate.entryPoint, "door_dreamEnter");
  EXPECT_EQ(BossSequenceController::BossIndex(), 2);
  EXPECT_TRUE(static_cast<bool>(BossSceneController::SetupEvent)) << "armed again for the scene behind the exit";

  // Leaving through the exit keeps the bindings.
  gate.OnBeforeTransition.Raise();
  EXPECT_FALSE(walking.restoreBindingsOnDestroy);
}

// At index 1 of two there is no scene to lead on to. The error is logged and the gate keeps the
// target it already had.
TEST_F(BossSequenceControllerTest, TheLastSceneCannotHaveACustomExit) {
  BossSequence& sequence = Sequence("Seq_A", {&Scene("A"), &Scene("B")});
  Start(sequence, Bindings::None);
  PlayThrough(1);
  TransitionPoint& gate = Child(nullptr, "Exit_1").AddComponent<TransitionPoint>();
  gate.targetScene = "Room_B";
  Fight([&](BossSceneController& c) { c.customExitPoint = engine::Ref<TransitionPoint>(&gate); });
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The last Boss Scene in a sequence can not have a custom exit point!"));
  EXPECT_EQ(gate.targetScene, "Room_B");
}

// ---- Resuming a stored run ----

class ResumeTest : public BossSequenceControllerTest {
 protected:
  // Writes the assets as files because a resumed run is looked up by its stored name. The cameras
  // are made as well, since a resumed later scene waits for the HUD camera.
  void SetUp() override {
    BossSequenceControllerTest::SetUp();
    WriteData("assets/CV/Boss_A.json", R"({"sceneName": "Room_A"})");
    WriteData("assets/CV/Boss_B.json", R"({"sceneName": "Room_B"})");
    // In "Seq_R" Room_A is index 0 and Room_B index 1, and the shell binding's maximum is 6.
    WriteData("resources/CV/Seq_R.json",
              R"({"bossScenes": [{"asset": "assets/CV/Boss_A.json"}, {"asset": "assets/CV/Boss_B.json"}],
                  "maxHealth": 6})");
    // Holds Room_B only, so a run resumed in Room_A cannot find its scene here.
    WriteData("resources/CV/Seq_Other.json", R"({"bossScenes": [{"asset": "assets/CV/Boss_B.json"}]})");
    MakeCameras();
    // Read after MakeCameras, which creates the GameCameras object that this returns.
    GameCameras* cameras = GameCameras::instance();
    hudObject = &Child(nullptr, "HudCamera");
    hudObject->KeepAcrossLoads();
    cameras->hudCamera = engine::Ref<engine::Camera>(&hudObject->AddComponent<engine::Camera>());
    log.Clear();
  }

  // Writes a stored run straight into the player data, as if loaded from a save. No set-up is
  // armed, so the next fight that starts tries to resume it.
  void Store(const std::string& name, Bindings bindings) {
    // Starts from a default record so that nothing of an earlier row or run is left in it.
    data->currentBossSequence = BossSequenceController::BossSequenceData{};
    data->currentBossSequence.bossSequenceName = name;
    data->currentBossSequence.bindings = bindings;
    data->currentBossSequence.playerData = "bossDoorStateTier2";
  }

  engine::SceneObject* hudObject = nullptr;
};

// The room counts as Room_A, the first scene of "Seq_R", so the index is 0 and the bindings are
// applied as the fight starts, without waiting for the HUD.
TEST_F(ResumeTest, AResumedFirstSceneAppliesTheBindingsOnce) {
  for (const int charm : {2, 4}) data->EquipCharm(charm);
  data->equippedCharm_2 = data->equippedCharm_4 = true;
  Store("Seq_R", Bindings::Charms | Bindings::Shell);

  BossSceneController& fight = QuickFight();
  ASSERT_TRUE(BossSequenceController::IsInSequence());
  EXPECT_EQ(BossSequenceController::BossIndex(), 0);
  EXPECT_EQ(BossSequenceController::BoundMaxHealth(), 6);
  EXPECT_TRUE(data->equippedCharms.empty());
  EXPECT_EQ(BossSequenceController::currentData->previousEquippedCharms, (std::vector<int>{2, 4}))
      << "a second pass would have captured the emptied list";
  // More frames give a second, delayed pass the chance to run. It would save the emptied list over
  // {2, 4}, and the charms could not come back.
  Step1(3);
  EXPECT_EQ(BossSequenceController::currentData->previousEquippedCharms, (std::vector<int>{2, 4}));
  EXPECT_FALSE(fight.doTransition) << "a resumed scene shows no transition";

  engine::DestroyNow(fight.Object());
  EXPECT_EQ(data->equippedCharms, (std::vector<int>{2, 4}));
  EXPECT_TRUE(data->equippedCharm_2 && data->equippedCharm_4);
}

// Room_B is index 1, and there the bindings wait for the HUD: while its object is off the charm
// stays on, and within two frames of it being shown the charm is gone.
TEST_F(ResumeTest, ALaterSceneAppliesTheBindingsOnceTheHudIsShown) {
  data->EquipCharm(2);
  data->equippedCharm_2 = true;
  Store("Seq_R", Bindings::Charms);
  // The active scene is what the resumed run searches for in the sequence, so it must be changed
  // before the fight is made.
  engine::World::SetActiveScene(engine::World::AddScene("Room_B", 2));
  Step1();
  hudObject->SetActive(false);
  QuickFight();
  EXPECT_EQ(BossSequenceController::BossIndex(), 1);
  Step1(3);
  EXPECT_EQ(data->equippedCharms, std::vector<int>{2}) << "the HUD is not shown yet";
  hudObject->SetActive(true);
  Step1(2);
  EXPECT_TRUE(data->equippedCharms.empty());
  EXPECT_FALSE(data->equippedCharm_2);
}

// Both rows ask for all bindings, yet none may be on afterwards: without a sequence there would be
// no maximum health to read and no run to end.
TEST_F(ResumeTest, BadStoredRunsLogAndLeaveNoBindingWithoutASequence) {
  struct Row {
    const char* name;
    const char* error;
  };
  const Row rows[] = {
      {"", "Cannot load existing boss sequence if there is none!"},
      {"Seq_Missing", "Boss sequence couldn't be loaded by name!"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Clears the static run left by the row before, so each row starts with nothing but its stored
    // record.
    BossSequenceController::Reset();
    Store(row.name, AllBindings);
    log.Clear();
    BossSceneController& fight = QuickFight();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, row.error));
    EXPECT_FALSE(BossSequenceController::IsInSequence());
    EXPECT_EQ(BossSequenceController::currentData, nullptr);
    EXPECT_FALSE(BossSequenceController::BoundShell() || BossSequenceController::BoundCharms());
    EXPECT_FALSE(static_cast<bool>(BossSceneController::SetupEvent));
    // Winning still has to work as a plain scene when there is no run, and it must not count as a
    // completed sequence.
    Win(fight);
    EXPECT_FALSE(BossSequenceController::WasCompleted());
    engine::DestroyNow(fight.Object());
  }
}

// The index is -1 because Room_A is not in the list. Winning moves on from there to index 0, so
// the run continues with Room_B.
TEST_F(ResumeTest, ASceneNotInTheSequenceGoesOnFromTheFirstLoadableScene) {
  Store("Seq_Other", Bindings::None);
  BossSceneController& fight = QuickFight();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not find current scene Room_A in boss sequence Seq_Other"));
  EXPECT_EQ(BossSequenceController::BossIndex(), -1);
  Win(fight);
  EXPECT_EQ(BossSequenceController::BossIndex(), 0);
  EXPECT_EQ(enterNext->Variables().GetString("To Scene"), "Room_B");
}

}  // namespace

// ---- What the game manager asks of a run ----

using GameManagerTest = BossSequenceControllerTest;

// The scene at index 0 asks for an unload and the one at index 1 does not. At index 1 an unload
// therefore needs the hero's dream return, which means a death. Without a run neither reason
// applies, even with the dream return set.
TEST_F(GameManagerTest, TransitionsInASequenceReleaseAssetsWhenTheSceneAsksOrAfterADeath) {
  BossScene& heavy = Scene("A");
  heavy.forceAssetUnload = true;
  BossSequence& sequence = Sequence("Seq_A", {&heavy, &Scene("B")});
  // Created on the hero under the name "Dream Return", with the bool that tells a return after a
  // death from an ordinary change of scene.
  engine::Machine& dream = Hearing(hero->Object(), {}, "Dream Return");
  dream.Variables().Add("Dream Returning", engine::VarType::Bool);
  struct Row {
    const char* name;
    bool inSequence;
    int index;
    bool dreamReturning;
    const char* line;
  };
  const Row rows[] = {
      {"scene asks", true, 0, false, "Asset unload forced by next boss scene."},
      {"death", true, 1, true, "Asset unload force by death in boss sequence."},
      {"neither", true, 1, false, nullptr},
      {"no run", false, 0, true, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    BossSequenceController::Reset();
    if (row.inSequence) Start(sequence, Bindings::None);
    // Set directly, so a row can stand at the second scene without playing the first. Start has to
    // come before it.
    BossSequenceController::bossIndex = row.index;
    dream.Variables().SetBool("Dream Returning", row.dreamReturning);
    log.Clear();
    auto info = std::make_shared<GameManager::SceneLoadInfo>();
    info->SceneName = "Room_B";
    // The game manager writes its decision into the shared `info`, which the test still holds and
    // reads right after the call.
    gm->BeginSceneTransition(info);
    EXPECT_EQ(info->AlwaysUnloadUnusedAssets, row.line != nullptr);
    if (row.line != nullptr) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Info, row.line));
    }
    // Gives the transition just begun some frames to move on before the next row begins another.
    Step1(3);
  }
}

// No fight exists here, so no destroyed controller can give the charm back; the return to the menu
// has to restore it itself.
TEST_F(GameManagerTest, AnEmergencyReturnGivesTheCharmsBack) {
  data->EquipCharm(7);
  data->equippedCharm_7 = true;
  BossSequence& sequence = Sequence("Seq_A", {&Scene("A")});
  Start(sequence, Bindings::Charms);
  BossSequenceController::ApplyBindings();
  // Without this the checks below would also pass if the binding had never taken the charm off.
  ASSERT_TRUE(data->equippedCharms.empty());
  gm->EmergencyReturnToMenu(nullptr);
  EXPECT_EQ(data->equippedCharms, std::vector<int>{7});
  EXPECT_TRUE(data->equippedCharm_7);
}
