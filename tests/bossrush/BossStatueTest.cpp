/*
 * Builds boss statues and the objects around them in a test world, runs frames, and checks what
 * they store, show, raise and log. Most tests fill completion records in the shared player data,
 * build statues through the fixture helpers, then call Step1 so that start-up code runs against
 * those records. After that they act by touching a statue's light or calling it directly. A statue
 * refers to its record by the text name of a player data field, so the tests read the same field
 * as a member to see whether a write arrived. Completion halls and the new-statue indicator depend
 * on the state of several statues, while the load manager keeps static state that has to be
 * cleared between tests.
 */
#include "bossrush/BossStatue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bossrush/BossScene.h"
#include "bossrush/BossStatueCompletionStates.h"
#include "bossrush/BossStatueLoadManager.h"
#include "bossrush/BossStatueSetUnlockIndicator.h"
#include "bossrush/BossStatueTrophyPlaque.h"
#include "bossrush/BossSummaryBoard.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/render/SpriteDraw.h"
#include "flow/GameManager.h"
#include "flow/TransitionPoint.h"
#include "persistence/PlayerData.h"
#include "presentation/CameraLockArea.h"
#include "tests/bossrush/BossRushTestKit.h"
#include "world/triggers/TriggerEnterEvent.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using Completion = BossStatue::Completion;
using DisplayType = BossStatueTrophyPlaque::DisplayType;
using Tiers = BossStatueCompletionStates::Tiers;

// Sets five flags and leaves the remaining members, such as usingAltVersion, as a new Completion
// has them. The tier flags are independent, so a record may have tier 3 without tiers 1 and 2,
// which several tests rely on.
Completion Record(bool unlocked, bool seen, bool t1 = false, bool t2 = false, bool t3 = false) {
  Completion c;
  c.isUnlocked = unlocked;
  c.hasBeenSeen = seen;
  c.completedTier1 = t1;
  c.completedTier2 = t2;
  c.completedTier3 = t3;
  return c;
}

// Fixture with builders for plaques and statues. References between the parts are wired by hand
// here, so a test that needs a part the chosen builder does not set, such as a plaque on a
// two-version statue's regular slot, has to add it itself.
class BossStatueTest : public bossrushtest::BossRushTest {
 protected:
  void TearDown() override {
    // The recorded boss scenes are static and would outlive this test's world. Without the clear,
    // a later test's first recording could find a previous scene left over from here.
    BossStatueLoadManager::Clear();
    BossRushTest::TearDown();
  }

  // A plaque with one display object per tier and, when `effects`, an effect template per tier.
  BossStatueTrophyPlaque& Plaque(const std::string& name, bool effects = true) {
    // The lists are filled in tier order, so tier 1 is at index 0 and tier 3 at index 2, while the
    // object names count from 1. Display objects start inactive, so one found active later was
    // switched on by the plaque.
    SceneObject& o = Child(nullptr, name);
    BossStatueTrophyPlaque& plaque = o.AddComponent<BossStatueTrophyPlaque>();
    for (int tier = 1; tier <= 3; ++tier) {
      plaque.displayObjects.emplace_back(&Child(&o, name + "_Tier" + std::to_string(tier), false));
      if (effects) {
        // Templates go into the asset scene, apart from the objects under test. The number in the
        // name lets a test tell from the clone's name which tier's template was used.
        SceneObject& effect = SceneObject::CreateIn(engine::World::AssetScene(), "Effect_" + std::to_string(tier), true);
        plaque.tierCompleteEffectPrefabs.emplace_back(&effect);
      }
    }
    SceneObject& point = Child(&o, name + "_Point");
    // A position away from the origin, so that an effect placed at the point can be told from one
    // left at a default position.
    point.Transform().SetPosition(engine::Vec3(3, 4, 0));
    plaque.tierCompleteEffectPoint = engine::Ref<engine::Transform>(&point.Transform());
    return plaque;
  }

  // A statue made on an inactive object so that its settings are in place at creation;
  // `configure` sets them. It starts with the next frame.
  template <class Configure>
  BossStatue& Statue(const std::string& name, Configure configure) {
    SceneObject& o = Child(nullptr, name, false);
    BossStatue& statue = o.AddComponent<BossStatue>();
    configure(statue);
    // Creation code runs inside this call, after `configure`, so its results can be checked
    // without a frame. Start-up has not run yet when the statue is returned, so a caller may still
    // set fields such as isAlwaysUnlocked before its first Step1.
    o.SetActive(true);
    return statue;
  }
  // A regular-only statue over an unlocked scene, with display, light, plaque and locked plaque.
  BossStatue& Plain(const std::string& name, const std::string& field, BossScene* scene = nullptr) {
    // `scene` replaces the default unlocked scene, which is how tests get a locked statue. The
    // lambda captures by reference, which is fine because Statue calls it before returning and
    // does not keep it.
    return Statue(name, [&](BossStatue& s) {
      s.bossScene = engine::Ref<BossScene>(scene != nullptr ? scene : &Scene(name));
      s.statueStatePD = field;
      s.statueDisplay = engine::Ref<SceneObject>(&Child(&s.Object(), "Display"));
      s.lightTrigger = engine::Ref<TriggerEnterEvent>(&Child(&s.Object(), "Light").AddComponent<TriggerEnterEvent>());
      s.regularPlaque = engine::Ref<BossStatueTrophyPlaque>(&Plaque(name + "_Plaque"));
      s.lockedPlaque = engine::Ref<engine::SpriteDraw>(&Child(&s.Object(), "Locked").AddComponent<engine::SpriteDraw>());
    });
  }
  // A statue with an alternate version in `dreamField`.
  BossStatue& TwoVersions(const std::string& name, const std::string& field, const std::string& dreamField) {
    // Both plaques belong to the alternate pair: left shows the regular record and right the
    // alternate one. No regular plaque, locked plaque or figure is set, so tests built on this
    // must not dereference those.
    return Statue(name, [&](BossStatue& s) {
      s.bossScene = engine::Ref<BossScene>(&Scene(name));
      s.dreamBossScene = engine::Ref<BossScene>(&Scene(name + "_Dream"));
      s.statueStatePD = field;
      s.dreamStatueStatePD = dreamField;
      s.lightTrigger = engine::Ref<TriggerEnterEvent>(&Child(&s.Object(), "Light").AddComponent<TriggerEnterEvent>());
      s.altPlaqueL = engine::Ref<BossStatueTrophyPlaque>(&Plaque(name + "_L"));
      s.altPlaqueR = engine::Ref<BossStatueTrophyPlaque>(&Plaque(name + "_R"));
    });
  }
  void EnterLight(BossStatue& statue) {
    // Calls the handler directly with a touching player object, so the statue's reaction is
    // complete when this returns and no frame is needed. The statue must have a lightTrigger,
    // since the reference is dereferenced unchecked.
    engine::Component& notices = *statue.lightTrigger.Get();
    notices.OnTriggerBegin(Toucher("Player"));
  }
  // `tier` is a zero-based index here: 0 asks about tier 1. An empty reference counts as not
  // shown, but an index outside the list is not checked.
  static bool Shown(const BossStatueTrophyPlaque& plaque, int tier) {
    const SceneObject* o = plaque.displayObjects[static_cast<size_t>(tier)].Get();
    return o != nullptr && o->OwnActive();
  }
};

// Records

TEST_F(BossStatueTest, ARecordStoredLockedReadsUnlockedWhenItsSceneIsAndTheNextWriteStoresThat) {
  // The stored flag starts out locked while the scene is unlocked, so a true reading below can
  // come only from the scene.
  data->statueStateGruzMother = Completion::None();
  BossStatue& statue = Plain("Statue_A", "statueStateGruzMother");
  Step1();
  EXPECT_TRUE(statue.StatueState().isUnlocked);
  EXPECT_FALSE(data->statueStateGruzMother.isUnlocked) << "reading does not store";
  EXPECT_TRUE(statue.statueDisplay->OwnActive()) << "shown unlocked";
  EXPECT_TRUE(statue.lockedPlaque->Enabled()) << "not seen yet: no plaques";

  int seenEvents = 0;
  statue.OnSeenNewStatue.Add([&] { ++seenEvents; });
  EnterLight(statue);
  EXPECT_TRUE(data->statueStateGruzMother.isUnlocked) << "the seen marking stored the derived flag";
  EXPECT_TRUE(data->statueStateGruzMother.hasBeenSeen);
  EXPECT_EQ(seenEvents, 1);
  // The first touch stored hasBeenSeen, so the second one finds nothing new and raises no event.
  EnterLight(statue);
  EXPECT_EQ(seenEvents, 1) << "seen once";
}

TEST_F(BossStatueTest, ALockedStatueShowsItsLockedObjects) {
  // Both sets start in the opposite state to the one expected, so a statue that did nothing would
  // fail both checks.
  SceneObject& locked = Child(nullptr, "Locked_Set", false);
  SceneObject& open = Child(nullptr, "Open_Set", true);
  BossStatue& statue = Plain("Statue_A", "statueStateGruzMother", &LockedScene("A"));
  statue.enableIfLocked.emplace_back(&locked);
  statue.disableIfLocked.emplace_back(&open);
  Step1();
  EXPECT_TRUE(locked.OwnActive());
  EXPECT_FALSE(open.OwnActive());
  EXPECT_FALSE(statue.statueDisplay->OwnActive());
  EXPECT_FALSE(statue.regularPlaque->Object().OwnActive());
  EXPECT_TRUE(statue.lockedPlaque->Enabled());
}

TEST_F(BossStatueTest, AtCreationTheReturnGateTakesTheStatuesNameAndTheInspectCameraIsFixed) {
  SceneObject& gate = Child(nullptr, "door_dreamReturn");
  // The area sits on an inactive object, so the statue has to set its limits without relying on
  // the area's own code having run.
  CameraLockArea& area = Child(nullptr, "Inspect Lock", false).AddComponent<CameraLockArea>();
  Statue("Statue_A", [&](BossStatue& s) {
    s.Object().Transform().SetPosition(engine::Vec3(4, 2, 0));
    s.dreamReturnGate = engine::Ref<SceneObject>(&gate);
    s.cameraLock = engine::Ref<CameraLockArea>(&area);
  });
  EXPECT_EQ(gate.name, "door_dreamReturn_Statue_A");
  // Equal lower and upper limits leave the camera no vertical range, which is what fixes it.
  EXPECT_FLOAT_EQ(area.cameraYMin, 7.5f);
  EXPECT_FLOAT_EQ(area.cameraYMax, 7.5f);
}

TEST_F(BossStatueTest, AMissingOrMistypedFieldReadsAsNoneAndStoresNothing) {
  // The first name matches no field at all, and the second matches one that holds a number instead
  // of a completion record. Both must end in the same result.
  for (const char* field : {"statueStateNobody", "geo"}) {
    SCOPED_TRACE(field);
    BossStatue& statue = Statue(std::string("Statue_") + field, [&](BossStatue& s) {
      s.bossScene = engine::Ref<BossScene>(&LockedScene(field));
      s.statueStatePD = field;
    });
    // Dropping earlier messages makes the count cover this one read, and keeps the first pass out
    // of the second.
    log.Clear();
    EXPECT_EQ(statue.StatueState(), Completion::None());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // Attempts a write through the bad name. For "geo" this is the important half: the number must
    // stay 0 and not be overwritten with record data.
    statue.UsingDreamVersion(true);
    EXPECT_EQ(data->geo, 0);
  }
}

TEST_F(BossStatueTest, AnAlwaysUnlockedStatueShowsItsPlaquesUnseenAndIsNeverMarkedSeen) {
  data->statueStateVengefly = Record(false, false, true);
  BossStatue& statue = Plain("Statue_A", "statueStateVengefly", &LockedScene("A"));
  // Set after creation but before the first frame, so start-up already sees it. The record and the
  // scene are both locked, leaving this flag as the sole reason for the plaque to show.
  statue.isAlwaysUnlocked = true;
  Step1();
  EXPECT_TRUE(statue.regularPlaque->Object().OwnActive());
  EXPECT_FALSE(statue.lockedPlaque->Enabled());
  EXPECT_TRUE(Shown(*statue.regularPlaque, 0));

  int seenEvents = 0;
  statue.OnSeenNewStatue.Add([&] { ++seenEvents; });
  EnterLight(statue);
  EXPECT_EQ(seenEvents, 0);
  EXPECT_FALSE(data->statueStateVengefly.hasBeenSeen);
}

TEST_F(BossStatueTest, OnlyTheNewAlternateRecordIsMarkedSeen) {
  // The regular record is already seen and the alternate is not, so one touch has exactly one
  // record to mark and raises one event, not one per version.
  data->statueStateMantisLords = Record(true, true, true);
  data->statueStateMantisLordsExtra = Record(true, false);
  BossStatue& statue = TwoVersions("Statue_A", "statueStateMantisLords", "statueStateMantisLordsExtra");
  Step1();
  int seenEvents = 0;
  statue.OnSeenNewStatue.Add([&] { ++seenEvents; });
  EnterLight(statue);
  EXPECT_EQ(seenEvents, 1);
  EXPECT_TRUE(data->statueStateMantisLordsExtra.hasBeenSeen);
  EXPECT_EQ(data->statueStateMantisLords, Record(true, true, true)) << "the regular record is untouched";
}

// Version switch

class BossStatueSwitchTest : public BossStatueTest {
 protected:
  // Builds a statue with two figures, each with its own clips, and an inspect machine that records
  // the events it is sent by entering a state of the same name. Returns after the first frame, so
  // start-up has already chosen the version from the records, which must therefore be filled
  // before the call.
  BossStatue& Switchable() {
    BossStatue& statue = Statue("Statue_A", [&](BossStatue& s) {
      s.bossScene = engine::Ref<BossScene>(&Scene("A"));
      s.dreamBossScene = engine::Ref<BossScene>(&Scene("A_Dream"));
      s.statueStatePD = "statueStateNosk";
      s.dreamStatueStatePD = "statueStateNoskRuzore";
      s.bossDetails = {"NAME_NOSK", "Bosses", "DESC_NOSK", "Bosses"};
      s.dreamBossDetails = {"NAME_NOSK_DREAM", "Bosses", "DESC_NOSK_DREAM", "Bosses"};
      SceneObject& regular = Child(&s.Object(), "Figure");
      // The alternate figure stays at its default position, so finding it here after a switch
      // proves that the position was carried over.
      regular.Transform().SetPosition(engine::Vec3(2, 1, 0));
      Animate(regular, Graph({"Idle", "Down", "Up"}, 0.5f));
      SceneObject& alt = Child(&s.Object(), "Figure_Alt");
      Animate(alt, Graph({"Idle", "Down", "Up"}, 0.5f));
      s.statueDisplay = engine::Ref<SceneObject>(&regular);
      s.statueDisplayAlt = engine::Ref<SceneObject>(&alt);
      SceneObject& inspect = Child(&s.Object(), "Inspect");
      inspectMachine = &Hearing(inspect, {"NPC CONTROL OFF", "CONVO CANCEL"});
      // The machine gets its four text variables before the statue is pointed at it, so they exist
      // when start-up writes the boss details into them.
      for (const char* v : {"Boss Name Key", "Boss Name Sheet", "Description Key", "Description Sheet"}) {
        inspectMachine->Variables().Add(v, engine::VarType::String);
      }
      s.bossUIControlFSM = engine::Ref<engine::Machine>(inspectMachine);
      // These values and the 0.5 second clips make the animated switch last 2.75 seconds, which
      // the timing test adds up again. Change them together.
      s.swapWaitTime = 0.25f;
      s.shakeTime = 1.0f;
      s.holdTime = 0.5f;
    });
    // Subscribed before the first frame, so a finish raised wrongly during start-up would also be
    // counted and break the tests that expect exactly one.
    statue.OnStatueSwapFinished.Add([this] {
      ++finished;
      finishedAt = engine::Time::NowDouble();
    });
    Step1();
    return statue;
  }

  engine::Machine* inspectMachine = nullptr;
  int finished = 0;
  double finishedAt = 0.0;
};

TEST_F(BossStatueSwitchTest, AnAnimatedSwitchTakesItsPartsInTurnAndTellsTheInspectMachine) {
  data->statueStateNosk = Record(true, true);
  data->statueStateNoskRuzore = Record(true, true);
  BossStatue& statue = Switchable();
  EXPECT_EQ(inspectMachine->Variables().GetString("Boss Name Key"), "NAME_NOSK");
  const engine::StateAnimator* regularAnimator = statue.statueDisplay->Get<engine::StateAnimator>();
  EXPECT_FALSE(regularAnimator->Enabled()) << "figures animate only during a switch";

  const double start = engine::Time::NowDouble();
  // The first argument picks the version, the second asks for the figures to be swapped and the
  // third for the swap to be animated. The record and the inspect texts change within the call,
  // while the figures follow over the next frames.
  statue.SetDreamVersion(true, true, true);
  EXPECT_TRUE(data->statueStateNosk.usingAltVersion) << "stored at once";
  EXPECT_EQ(inspectMachine->Variables().GetString("Boss Name Key"), "NAME_NOSK_DREAM");
  Step1();
  EXPECT_EQ(inspectMachine->ActiveStateName(), "NPC CONTROL OFF");

  // 0.25 wait + 1 shake + 0.5 "Down" + 0.5 hold + 0.5 "Up", plus a frame per clip before its wait.
  const double expected = 0.25 + 1.0 + 0.5 + 0.5 + 0.5;
  // The extra second ends the loop at 3.75 seconds if the finish never comes, so the test fails at
  // the assertion below instead of hanging.
  while (finished == 0 && engine::Time::NowDouble() - start < expected + 1.0) {
    Step1();
    // Checked again because the step just taken may have finished the switch, after which the
    // machine may move on to its closing event.
    if (finished == 0) {
      EXPECT_EQ(inspectMachine->ActiveStateName(), "NPC CONTROL OFF");
    }
  }
  ASSERT_EQ(finished, 1);
  // The lower bound proves that no part was skipped or overlapped with another. The upper one
  // allows five frames, since each wait ends on a frame boundary and the clips add a frame each.
  EXPECT_GE(finishedAt - start, expected - 1e-6);
  EXPECT_LE(finishedAt - start, expected + 5 * Step + 1e-6);
  // One more frame lets the machine act on the event sent at the end of the switch before its
  // state is read.
  Step1();
  EXPECT_EQ(inspectMachine->ActiveStateName(), "CONVO CANCEL") << "the last event";
  EXPECT_FALSE(statue.statueDisplay->OwnActive());
  EXPECT_TRUE(statue.statueDisplayAlt->OwnActive());
  EXPECT_EQ(statue.statueDisplayAlt->Transform().Position(), engine::Vec3(2, 1, 0)) << "stands where the other stood";
  EXPECT_EQ(statue.statueDisplay->Transform().Position(), engine::Vec3(2, 1, 0)) << "the shake put it back";
}

TEST_F(BossStatueSwitchTest, AnInstantSwitchIsDoneBeforeTheCallReturns) {
  data->statueStateNosk = Record(true, true);
  BossStatue& statue = Switchable();
  statue.SetDreamVersion(true, true, false);
  // No frame has run since the call, so a swap that still went through a timed routine would leave
  // this at 0.
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(statue.statueDisplay->OwnActive());
  EXPECT_TRUE(statue.statueDisplayAlt->OwnActive());
  EXPECT_EQ(statue.statueDisplayAlt->Transform().Position(), engine::Vec3(2, 1, 0));
  EXPECT_TRUE(statue.wasUsingDreamVersion);

  // With the second argument false there is no figure to wait for, yet the finish event must still
  // be raised and the record still written.
  statue.SetDreamVersion(false, false, false);
  EXPECT_EQ(finished, 2) << "without the figures' swap it finishes at once";
  EXPECT_FALSE(data->statueStateNosk.usingAltVersion);
}

// Plaques

TEST_F(BossStatueTest, APlaqueShowsTheHighestTierBeaten) {
  struct Row {
    Completion record;
    DisplayType expected;
  };
  // The last two rows have gaps: tiers 1 and 3 without 2 give Tier3, and tier 2 alone gives Tier2.
  // The highest flag set decides, and lower ones are not required.
  const Row rows[] = {
      {Record(true, true), DisplayType::None},
      {Record(true, true, true), DisplayType::Tier1},
      {Record(true, true, true, true), DisplayType::Tier2},
      {Record(true, true, true, false, true), DisplayType::Tier3},
      {Record(true, true, false, true, false), DisplayType::Tier2},
  };
  // One plaque serves all rows, so each SetDisplay must also hide what the row before showed.
  // Going from the Tier3 row to the last one, index 2 has to go off and index 1 on.
  BossStatueTrophyPlaque& plaque = Plaque("Plaque_A");
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.expected));
    EXPECT_EQ(BossStatueTrophyPlaque::GetDisplayType(row.record), row.expected);
    plaque.SetDisplay(BossStatueTrophyPlaque::GetDisplayType(row.record));
    // The comparison needs Tier1 to Tier3 to have the values 0 to 2 and None to lie outside them,
    // so that the None row expects all three objects hidden.
    for (int tier = 0; tier < 3; ++tier) EXPECT_EQ(Shown(plaque, tier), tier == static_cast<int>(row.expected));
  }
}

TEST_F(BossStatueTest, ATier2AlternateWinPlaysOnlyTheRightPlaquesEffectOnce) {
  data->statueStateMantisLords = Record(true, true, true);
  data->statueStateMantisLordsExtra = Record(true, true, false, true);
  // The key names the field of the fight just won, which ties the result to the alternate record
  // and so to the right plaque. The level is zero-based: 1 means tier 2, hence the clone of
  // "Effect_2" below.
  data->currentBossStatueCompletionKey = "statueStateMantisLordsExtra";
  data->bossStatueTargetLevel = 1;
  BossStatue& statue = TwoVersions("Statue_A", "statueStateMantisLords", "statueStateMantisLordsExtra");
  Step1();
  BossStatueTrophyPlaque& left = *statue.altPlaqueL;
  BossStatueTrophyPlaque& right = *statue.altPlaqueR;
  EXPECT_TRUE(Shown(left, 0));
  EXPECT_TRUE(Shown(right, 1));
  EXPECT_FALSE(left.spawnedCompleteEffect);
  ASSERT_TRUE(right.spawnedCompleteEffect);
  SceneObject* effect = right.spawnedCompleteEffect.Get();
  EXPECT_EQ(effect->name, "Effect_2(Clone)");
  EXPECT_EQ(effect->Transform().Position(), engine::Vec3(3, 4, 0));
  // Start-up uses up the pending result. If the level stayed at 1, the next statue set up for this
  // record could play the win again.
  EXPECT_EQ(data->bossStatueTargetLevel, -1);
  EXPECT_EQ(data->currentBossStatueCompletionKey, "");

  // The two runs bracket the delay: the effect exists but is hidden after 0.9 seconds, and is
  // visible by 1.1.
  Run(0.9);
  EXPECT_FALSE(effect->OwnActive()) << "shown after its delay";
  Run(0.2);
  EXPECT_TRUE(effect->OwnActive());

  // Showing the plaques again must keep the same effect object, because a second clone would
  // replay the win.
  statue.SetPlaquesVisible(true);
  EXPECT_EQ(right.spawnedCompleteEffect.Get(), effect) << "once";
}

TEST_F(BossStatueTest, ASavedTargetLevelPastThePlaquesEffectsIsOneErrorAndNoEffect) {
  data->statueStateGruzMother = Record(true, true, true, true, true);
  data->currentBossStatueCompletionKey = "statueStateGruzMother";
  // The plaque has three effects, at indexes 0 to 2, so 5 is past the end. The display is taken
  // from the record and not from this level, which is why tier 3 still shows.
  data->bossStatueTargetLevel = 5;
  BossStatue& statue = Plain("Statue_A", "statueStateGruzMother");
  Step1();
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_FALSE(statue.regularPlaque->spawnedCompleteEffect);
  EXPECT_TRUE(Shown(*statue.regularPlaque, 2));
  EXPECT_EQ(data->bossStatueTargetLevel, -1) << "the bad value is not met again";
}

// Hall completion

class BossHallTest : public BossStatueTest {
 protected:
  // Builds a hall fed by a board that lists `statues`. The hall starts with the caller's next
  // frame, so a test can still alter its states after this returns.
  BossStatueCompletionStates& Hall(const std::vector<BossStatue*>& statues, bool additive) {
    BossSummaryBoard& board = Child(nullptr, "Board").AddComponent<BossSummaryBoard>();
    for (BossStatue* s : statues) board.bossStatues.emplace_back(s);
    SceneObject& o = Child(nullptr, "Hall", false);
    BossStatueCompletionStates& hall = o.AddComponent<BossStatueCompletionStates>();
    hall.bossListSource = engine::Ref<BossSummaryBoard>(&board);
    hall.checkTiersAdditive = additive;
    hall.defaultState.stateObject = engine::Ref<SceneObject>(&Child(nullptr, "Default", false));
    for (int tier = 1; tier <= 3; ++tier) {
      // Active, so that its machine has started when the hall sends to it.
      SceneObject& shown = Child(nullptr, "Tier" + std::to_string(tier), true);
      hall.tierStates.push_back({engine::Ref<SceneObject>(&shown), tier == 3 ? "" : "SHOW"});
      Hearing(shown, {"SHOW"});
    }
    // The hall is still inactive in this frame, so the tier machines and the statues start before
    // it. The tier objects are then hidden, so one found active later was shown by the hall.
    Step1();
    for (const BossStatueCompletionStates::State& state : hall.tierStates) state.stateObject->SetActive(false);
    o.SetActive(true);
    return hall;
  }
  // Returns the index of the active tier state, or -1 for none. If several were active it would
  // report the highest, so it does not prove that the others are hidden.
  static int ShownState(const BossStatueCompletionStates& hall) {
    int shown = -1;
    for (size_t i = 0; i < hall.tierStates.size(); ++i) {
      if (hall.tierStates[i].stateObject->OwnActive()) shown = static_cast<int>(i);
    }
    return shown;
  }
};

TEST_F(BossHallTest, AdditiveCountingLetsAHigherTierCountForTheLowerOnes) {
  // This statue has tier 3 without tier 1. Counting tier 1 additively gives 3 of 3, while exact
  // counting gives 2 of 3, and that one statue decides whether the hall reaches any tier.
  data->statueStateGruzMother = Record(true, true, false, false, true);
  data->statueStateVengefly = Record(true, true, true);
  data->statueStateNosk = Record(true, true, true);
  BossStatue& a = Plain("Statue_A", "statueStateGruzMother");
  BossStatue& b = Plain("Statue_B", "statueStateVengefly");
  BossStatue& c = Plain("Statue_C", "statueStateNosk");
  // Left out of the counts: no tiers, excluded, inactive.
  BossStatue& noTiers = Plain("Statue_D", "statueStateSly");
  noTiers.hasNoTiers = true;
  BossStatue& excluded = Plain("Statue_E", "statueStateGorb");
  excluded.dontCountCompletion = true;
  BossStatue& away = Plain("Statue_F", "statueStateXero");
  away.Object().SetActive(false);

  for (const bool additive : {true, false}) {
    SCOPED_TRACE(additive ? "additive" : "exact");
    BossStatueCompletionStates& hall = Hall({&a, &b, &c, &noTiers, &excluded, &away}, additive);
    Step1();
    // Starting at -1, a value no count can have, shows that the call writes both results.
    int completed = -1;
    int total = -1;
    hall.CountCompletion(Tiers::Tier1, completed, total);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(completed, additive ? 3 : 2);
    if (additive) {
      // Tier 1 is complete at 3 of 3, but tiers 2 and 3 reach just 1 of 3 through the first
      // statue, so the highest completed tier is Tier1.
      EXPECT_EQ(hall.GetHighestCompletedTier(), Tiers::Tier1);
      EXPECT_EQ(ShownState(hall), 0);
      EXPECT_EQ(hall.tierStates[0].stateObject->Get<engine::Machine>()->ActiveStateName(), "SHOW");
      EXPECT_FALSE(hall.defaultState.stateObject->OwnActive());
    } else {
      EXPECT_EQ(hall.GetHighestCompletedTier(), std::nullopt);
      EXPECT_EQ(ShownState(hall), -1);
      EXPECT_TRUE(hall.defaultState.stateObject->OwnActive());
    }
  }
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Counted completion for Hall, Total: 3, Completed: 3, Tier: Tier1"));
}

TEST_F(BossHallTest, AHallWithNothingToCountShowsTheTier3State) {
  BossStatue& excluded = Plain("Statue_A", "statueStateGorb");
  excluded.dontCountCompletion = true;
  BossStatueCompletionStates& hall = Hall({&excluded}, true);
  Step1();
  // With nothing to count, every tier stands at 0 of 0, which counts as complete, so the highest
  // one wins. Index 2 is the tier 3 state.
  EXPECT_EQ(ShownState(hall), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Counted completion for Hall, Total: 0, Completed: 0, Tier: Tier3"));
}

TEST_F(BossHallTest, AHallWithTooFewTierStatesLogsOnceAndChangesNothing) {
  BossStatueCompletionStates& hall = Hall({}, true);
  // Cut before the hall's first frame, so start-up meets two states where it needs three. A full
  // hall with no statues would show tier 3, so an unchanged hall here is the result of the error.
  hall.tierStates.resize(2);
  Step1();
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(ShownState(hall), -1);
  EXPECT_FALSE(hall.defaultState.stateObject->OwnActive());
}

// New-statue indicator

TEST_F(BossStatueTest, TheNewStatueFlagClearsWhenTheLastNewStatueIsSeen) {
  data->unlockedNewBossStatue = true;
  data->statueStateGruzMother = Record(true, false);
  data->statueStateVengefly = Record(true, false);
  data->statueStateNosk = Record(true, true);
  BossStatue& a = Plain("Statue_A", "statueStateGruzMother");
  BossStatue& b = Plain("Statue_B", "statueStateVengefly");
  Plain("Statue_C", "statueStateNosk");
  // Always unlocked: never marked seen, so it must not hold the flag up.
  BossStatue& always = Plain("Statue_D", "statueStateSly", &LockedScene("D"));
  always.isAlwaysUnlocked = true;
  BossStatueSetUnlockIndicator& indicator = Child(nullptr, "Indicator").AddComponent<BossStatueSetUnlockIndicator>();
  Step1();
  // Two statues are unlocked and unseen. The third is already seen, and the always-unlocked one is
  // left out although its record is unseen too.
  EXPECT_EQ(indicator.newStatueCount, 2);

  // The statues still new go from 2 to 1 here, stay at 1 for the always-unlocked one, and reach 0
  // with the last touch, which is when the saved flag clears.
  EnterLight(a);
  EXPECT_TRUE(data->unlockedNewBossStatue);
  EnterLight(always);
  EXPECT_TRUE(data->unlockedNewBossStatue);
  EnterLight(b);
  EXPECT_FALSE(data->unlockedNewBossStatue);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Load manager

TEST_F(BossStatueTest, TheLoadManagerForcesAnUnloadOnlyForADifferentStatueFightWhileEnabled) {
  BossScene& a = Scene("A");
  BossScene& b = Scene("B");
  // Inactive until both components are added, so the manager can find the transition point beside
  // it when it is created.
  SceneObject& gateObject = Child(nullptr, "left1", false);
  TransitionPoint& gate = gateObject.AddComponent<TransitionPoint>();
  BossStatueLoadManager& manager = gateObject.AddComponent<BossStatueLoadManager>();
  gateObject.SetActive(true);

  struct Row {
    const char* name;
    BossScene* first;
    BossScene* second;
    bool enabled;
    bool expected;
  };
  const Row rows[] = {
      {"A then A", &a, &a, true, false},
      {"A then B", &a, &b, true, true},
      {"A then B, no manager", &a, &b, false, false},
      {"only B", nullptr, &b, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The record is static and would carry over: without this, the row with only B would have the
    // B of the row before as its previous scene.
    BossStatueLoadManager::Clear();
    manager.SetEnabled(row.enabled);
    if (row.first != nullptr) BossStatueLoadManager::RecordBossScene(row.first);
    BossStatueLoadManager::RecordBossScene(row.second);
    // An unload needs an enabled manager, a previous scene and a different current one. A then A
    // fails the last condition, and B alone has no previous scene.
    EXPECT_EQ(BossStatueLoadManager::ShouldUnload(), row.expected);
    EXPECT_EQ(BossStatueLoadManager::activeCount, row.enabled ? 1 : 0);
  }
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Recorded statue boss scene. Current: B, Previous: A"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Recorded statue boss scene. Current: B, Previous: null"));

  manager.SetEnabled(true);
  // Both references are filled first, so the checks below show that leaving empties the pair and
  // not just the current one.
  BossStatueLoadManager::RecordBossScene(&a);
  BossStatueLoadManager::RecordBossScene(&b);
  gate.OnBeforeTransition.Raise();
  EXPECT_FALSE(BossStatueLoadManager::currentBossScene) << "leaving through the gate clears the record";
  EXPECT_FALSE(BossStatueLoadManager::previousBossScene);
}

TEST_F(BossStatueTest, ATransitionIntoADifferentStatueFightReleasesUnusedAssets) {
  BossStatueLoadManager& manager = Child(nullptr, "Manager").AddComponent<BossStatueLoadManager>();
  (void)manager;
  BossStatueLoadManager::RecordBossScene(&Scene("A"));
  BossStatueLoadManager::RecordBossScene(&Scene("B"));
  log.Clear();
  // The test keeps its own share of the info, so it can read the flag that is changed while the
  // transition begins.
  auto info = std::make_shared<GameManager::SceneLoadInfo>();
  info->SceneName = "Room_B";
  gm->BeginSceneTransition(info);
  // Read with no frame in between: the flag has to be set within the call, before the transition
  // goes on to use it.
  EXPECT_TRUE(info->AlwaysUnloadUnusedAssets);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Asset unload forced by challenging new boss statue"));
  Step1(3);
}

}  // namespace
