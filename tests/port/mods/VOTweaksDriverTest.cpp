/*
 * Drives the frame-by-frame tweak logic against a player, a hero and scene objects, and checks
 * both what a tweak changes and what it gives back. A typical case switches the tweaks on with
 * On(), writes fields of the shared settings state, lets frames pass with the fixture's Tick and
 * then reads the player data, hero, time scale or log. Part of the work runs in a slower pass,
 * once per half second of unscaled time, so many cases tick six frames of 0.1 s after changing a
 * setting. What is given back comes from a snapshot of the player data, where -1 marks a value not
 * held.
 */
#include "port/mods/VOTweaks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/HealthManager.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scenes.h"
#include "flow/GameManager.h"
#include "flow/GlobalEnums.h"
#include "flow/SceneManager.h"
#include "hero/HeroController.h"
#include "hero/HeroControllerStates.h"
#include "persistence/PlayerData.h"
#include "port/companion/VODualScreen.h"
#include "tests/port/mods/TweaksFixture.h"

namespace {

using modstest::TweaksTest;

// Counts only lines equal to the whole text, so a message that is logged twice shows up where
// log.Contains would still pass.
int Count(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// Reads the costs by variable name. The cost of charm n lands at index n - 1, which is why later
// checks use at(1) for charm 2 and vanilla[4] for charm 5.
std::vector<int> Costs(const PlayerData& pd) {
  std::vector<int> costs;
  for (int c = 1; c <= 40; ++c) costs.push_back(pd.GetVariable<int>("charmCost_" + std::to_string(c)));
  return costs;
}

// A machine that walks one state further each time it hears `event`.
engine::Machine& Listener(const std::string& objectName, const std::string& event) {
  // The scene object holds the machine, so the returned reference is good only while that object
  // exists. The active state's name serves as the event counter: "Heard 2" means the event arrived
  // twice.
  engine::SceneObject& object = engine::SceneObject::Create(objectName);
  auto& machine = object.AddComponent<engine::Machine>();
  std::string from = "Heard 0";
  for (int i = 1; i <= 4; ++i) {
    const std::string to = "Heard " + std::to_string(i);
    machine.AddState(from).AddTransition(event, to);
    from = to;
  }
  // The last state, "Heard 4", gets no transition, so a fifth event would leave the machine there
  // and go unnoticed.
  machine.AddState(from);
  machine.SetStartState("Heard 0");
  return machine;
}

using VOTweaksDriverTest = TweaksTest;

// Sets many tweaks without calling On(), so the master switch alone must hold them all back.
TEST_F(VOTweaksDriverTest, TweaksOffFromTheStartChangeNothing) {
  VOTweaks::State& s = VOTweaks::S();
  s.menuVisible = 1;
  s.charmCosts = 2;
  s.unlimitedCharms = 1;
  s.nailMul = 5;
  s.autoMap = 1;
  s.innateCompass = 1;
  s.damageRecv = 2;
  s.keepGeo = 1;
  s.dmgCap = 1;
  s.geoMul = 10;
  s.fastTrans = 1;
  gm->IsInSceneTransition = true;
  gm->sceneName = "Room_A";
  // The two static factors start away from their neutral values, so the checks for 0 and 1 below
  // prove that the driver resets them even while the tweaks are off.
  PlayerData::VOTW_dmgCap = 1;
  PlayerData::VOTW_geoMul = 5;
  const std::vector<int> costs = Costs(*data);
  const size_t mapped = data->scenesMapped.size();

  Tick(3);
  // A pool that grows between frames is what keepGeo takes for a death, so it must stay at 40
  // here. The nine frames after it also reach past the half-second pass.
  data->geoPool = 40;
  Tick(9);
  EXPECT_EQ(Costs(*data), costs);
  EXPECT_EQ(data->charmSlots, 3);
  EXPECT_EQ(data->nailDamage, 5);
  EXPECT_FALSE(data->hasMap);
  EXPECT_TRUE(data->equippedCharms.empty());
  EXPECT_FALSE(data->isInvincible);
  EXPECT_EQ(data->geoPool, 40);
  EXPECT_EQ(data->scenesMapped.size(), mapped);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(PlayerData::VOTW_dmgCap, 0);
  EXPECT_EQ(PlayerData::VOTW_geoMul, 1);
  for (const std::string& line : log.Texts()) EXPECT_EQ(line.find("VOTWEAKS"), std::string::npos) << line;
  // No settings file may appear either: an idle driver leaves nothing on disk.
  EXPECT_FALSE(engine::Files::FileExists(TweaksFile()));
}

TEST_F(VOTweaksDriverTest, MasterOffAfterCostModeTwoPutsTheGameBack) {
  const std::vector<int> vanilla = Costs(PlayerData());
  // Two upgrades make the base nail damage 5 + 4 * 2 = 13, so the factor 3 gives 39 and the revert
  // must come back to 13.
  data->nailSmithUpgrades = 2;
  data->equippedCharms = {6};
  data->equippedCharm_6 = true;
  // The filled notches are a stored sum, not computed on reading, so they are recalculated after
  // equipping by hand. The driver must do the same whenever it changes costs, hence 0 under mode
  // two and 2 after the revert.
  data->CalculateNotchesUsed();
  ASSERT_EQ(data->charmSlotsFilled, 2);
  engine::Machine& nail = Listener("Nail_Listener", "UPDATE NAIL DAMAGE");
  VOTweaks::State& s = On();
  s.charmCosts = 2;
  s.nailMul = 3;
  Tick();
  EXPECT_EQ(Costs(*data), std::vector<int>(40, 0));
  EXPECT_EQ(data->charmSlotsFilled, 0);
  EXPECT_EQ(data->nailDamage, 39);
  EXPECT_EQ(nail.ActiveStateName(), "Heard 1");

  log.Clear();
  // Only the master switch changes. Ten frames follow so that a revert repeated on later passes
  // would show as a second log line or a third nail event.
  s.master = 0;
  Tick(10);
  EXPECT_EQ(Costs(*data), vanilla);
  EXPECT_EQ(data->charmSlotsFilled, 2);
  EXPECT_EQ(data->nailDamage, 13);
  EXPECT_EQ(nail.ActiveStateName(), "Heard 2") << "the revert tells the machines about the new nail";
  EXPECT_EQ(Count(log.Texts(), "VOTWEAKS reverted to vanilla"), 1) << ::testing::PrintToString(log.Texts());
  EXPECT_EQ(s.charmCosts, 2) << "the settings stay for the next time";
}

TEST_F(VOTweaksDriverTest, CharmCostModeIsLoggedInDebug) {
  VOTweaks::State& s = On();
  s.charmCosts = 1;
  Step1();
  VOTweaks::Tick(true);
  EXPECT_TRUE(log.Contains("VOTWEAKS charm costs -> mode 1"));
  EXPECT_EQ(data->charmCost_6, 1);
}

// Each round adds a nail upgrade and waits for the slow pass to notice it. Unscaled time is what
// counts, so the pass must come at the same moment with the game frozen at 0 or sped up to 2.5.
TEST_F(VOTweaksDriverTest, SlowPassRunsEveryHalfSecondOfUnscaledTimeAtAnyTimeScale) {
  On();
  Step1();
  VOTweaks::Tick(false);
  ASSERT_EQ(data->nailDamage, 5);
  for (const float scale : {1.0f, 0.0f, 2.5f, 0.3f}) {
    SCOPED_TRACE(scale);
    engine::Time::SetTimeScale(scale);
    data->nailSmithUpgrades += 1;
    // The nail damage follows the upgrades even at the default factor: 9, 13, 17 and 21 over the
    // four rounds.
    const int expected = 5 + 4 * data->nailSmithUpgrades;
    for (int frame = 1; frame <= 4; ++frame) {
      // Four frames of 0.125 s make exactly 0.5 s in binary floating point, so the fourth frame
      // meets the limit without rounding error.
      Frames(1, 0.125);
      VOTweaks::Tick(false);
      if (frame < 4) {
        EXPECT_NE(data->nailDamage, expected) << "too early after " << frame * 0.125 << " s";
      }
    }
    EXPECT_EQ(data->nailDamage, expected) << "a pass 0.5 s after the last one";
  }
}

// A loss is found by comparing health with the previous frame, so no hook into the damage code is
// needed for this check.
TEST_F(VOTweaksDriverTest, NoMaskLossGivesSmallHitsBack) {
  MakeHero();
  data->maxHealth = 9;
  data->health = 9;
  VOTweaks::State& s = On();
  s.damageRecv = 1;
  struct Row {
    int before;
    int after;
    int expected;
  };
  // Losses of 1 to 4 are given back (9 to 5 returns to 9), while a loss of 5 stands (9 to 4 stays
  // 4). Health that reaches 0 is left there even when the loss was small, so a death stays a
  // death.
  const Row rows[] = {{9, 8, 9}, {9, 7, 9}, {9, 6, 9}, {9, 5, 9}, {9, 4, 4}, {3, 0, 0}, {2, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.before << " -> " << row.after);
    data->health = row.before;
    // This frame lets the driver take the starting health as its baseline. Without it the drop
    // would be measured from the previous row.
    Tick();
    data->health = row.after;
    Tick();
    EXPECT_EQ(data->health, row.expected);
    Tick();
    EXPECT_EQ(data->health, row.expected) << "nothing more is given back later";
  }
}

// The setting 3 also means invincible but is normalised to 2, both in memory and in the saved
// file.
TEST_F(VOTweaksDriverTest, InvincibleIsWrittenBackAsTwoAndClearedOnVanilla) {
  VOTweaks::State& s = On();
  s.damageRecv = 3;
  Tick();
  EXPECT_EQ(s.damageRecv, 2);
  EXPECT_EQ(nlohmann::json::parse(FileText())["damageRecv"], 2);
  EXPECT_TRUE(data->isInvincible);
  data->isInvincible = true;  // something else wants it too
  // Going back to vanilla clears the flag outright. The driver does not track who set it, so
  // another owner's true is lost as well.
  s.damageRecv = 0;
  Tick();
  EXPECT_FALSE(data->isInvincible);
}

// Closing the inventory clears the bench flag even if it was true before the inventory opened; the
// earlier value is not restored.
TEST_F(VOTweaksDriverTest, CharmsAnywhereAtARealBenchClearsTheBenchOnClose) {
  data->atBench = true;
  VOTweaks::State& s = On();
  s.charmsAnywhere = 1;
  Tick();
  EXPECT_TRUE(data->atBench);
  VODualScreen::GameInventoryOpen = true;
  Tick();
  EXPECT_TRUE(data->atBench);
  VODualScreen::GameInventoryOpen = false;
  Tick();
  EXPECT_FALSE(data->atBench);
}

// After the inventory closes, the driver watches for a while for a hero whose control is still
// relinquished and hands control back. The rows put the hold at different moments of that window.
TEST_F(VOTweaksDriverTest, ControlComesBackWithinTheRecoveryWindowOnly) {
  struct Row {
    const char* name;
    bool heldAtClose;  // the hero is held from the close on
    int pausedFrames;  // frames of 0.1 s after the close with the game paused
    int laterFrames;   // otherwise, frames after the close at which the hero is found held
    bool recovered;
  };
  // With frames of 0.1 s, a hold seen 11 frames after the close is still recovered and one seen
  // after 14 is not, so the window ends between 1.1 and 1.4 s. The last row shows that a pause
  // holds recovery back but does not stop the clock.
  const Row rows[] = {
      {"held at the close", true, 0, 0, true},
      {"held a second after the close", false, 0, 10, true},
      {"held after the window", false, 0, 13, false},
      {"held but paused through the window", true, 13, 0, false},
  };
  MakeHero();
  VOTweaks::State& s = On();
  s.charmsAnywhere = 1;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    hero->controlReqlinquished = false;
    VODualScreen::GameInventoryOpen = true;
    Tick();
    ASSERT_TRUE(data->atBench);
    // Clearing here, after the opening frame, ties the recovery message below to this row alone.
    log.Clear();
    hero->controlReqlinquished = row.heldAtClose;
    gm->isPaused = row.pausedFrames > 0;
    VODualScreen::GameInventoryOpen = false;
    // This is the frame in which the driver sees the inventory go from open to closed, which
    // starts the window. The frames that follow are counted from it.
    Tick();
    Tick(row.pausedFrames + row.laterFrames);
    gm->isPaused = false;
    // Rows that start free are taken hold of only now, so the next frame is the first that can
    // find the hero held.
    if (!row.heldAtClose) hero->controlReqlinquished = true;
    Tick();
    EXPECT_EQ(!hero->controlReqlinquished, row.recovered);
    EXPECT_EQ(log.Contains("VOTWEAKS charms-anywhere: control recovery after inventory close"), row.recovered);
    // Lets the window run out, so that a recovery still pending cannot reach into the next row.
    Tick(14);
  }
}

// The driver remembers the health it replaced with 1 and gives it back only if the enemy still has
// exactly 1.
TEST_F(VOTweaksDriverTest, OneHitKillsSpareBossesAndGiveHealthBackOnlyToUntouchedEnemies) {
  // 199 and 200 sit on either side of the boss limit: health of 200 or more is left alone. The
  // enemy that starts at 1 has nothing to lose or regain.
  const int start[] = {199, 200, 2, 1, 150};
  std::vector<HealthManager*> enemies;
  for (int i = 0; i < 5; ++i) {
    engine::SceneObject& object = engine::SceneObject::Create("Enemy_" + std::to_string(i + 1));
    enemies.push_back(&object.AddComponent<HealthManager>());
    enemies.back()->hp = start[i];
  }
  Step1();
  VOTweaks::State& s = On();
  s.oneHitKills = 1;
  Tick();
  EXPECT_EQ(enemies[0]->hp, 1);
  EXPECT_EQ(enemies[1]->hp, 200);
  EXPECT_EQ(enemies[2]->hp, 1);
  EXPECT_EQ(enemies[3]->hp, 1);
  EXPECT_EQ(enemies[4]->hp, 1);

  enemies[4]->hp = 6;  // healed meanwhile
  // Destroys an enemy that the driver has already lowered, so both later passes must cope with a
  // remembered enemy that is gone. Its pointer in the list must not be read after this line.
  engine::DestroyNow(enemies[2]->Object());
  Tick(6);
  EXPECT_EQ(enemies[4]->hp, 6) << "remembered enemies are not set to 1 again";
  s.oneHitKills = 0;
  Tick(6);
  EXPECT_EQ(enemies[0]->hp, 199);
  EXPECT_EQ(enemies[1]->hp, 200);
  EXPECT_EQ(enemies[3]->hp, 1) << "it had 1 before";
  EXPECT_EQ(enemies[4]->hp, 6) << "an enemy whose health changed keeps it";
}

// The scale is raised only from exactly 1 and put back only while it still holds the raised value,
// so a pause or another effect that sets its own scale wins.
TEST_F(VOTweaksDriverTest, FastTransitionsRaiseOnlyPlainSpeedAndLowerOnlyTheirOwn) {
  VOTweaks::State& s = On();
  s.fastTrans = 1;
  Tick();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  gm->IsInSceneTransition = true;
  Tick();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), VOTweaks::FAST_TS);
  gm->IsInSceneTransition = false;
  // The transition flag is already down, but the entering state still counts as part of the
  // transition, so the speed stays raised until play begins.
  gm->gameState = GlobalEnums::GameState::ENTERING_LEVEL;
  Tick();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), VOTweaks::FAST_TS);
  gm->gameState = GlobalEnums::GameState::PLAYING;
  Tick();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

  // Paused to 0 before the transition: not raised, and nothing to lower.
  engine::Time::SetTimeScale(0.0f);
  gm->gameState = GlobalEnums::GameState::EXITING_LEVEL;
  Tick(3);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  gm->gameState = GlobalEnums::GameState::PLAYING;
  Tick();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);

  // Paused to 0 during a raised transition: left at 0 when it ends.
  engine::Time::SetTimeScale(1.0f);
  gm->IsInSceneTransition = true;
  Tick();
  ASSERT_FLOAT_EQ(engine::Time::TimeScale(), VOTweaks::FAST_TS);
  engine::Time::SetTimeScale(0.0f);
  gm->IsInSceneTransition = false;
  Tick();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
}

// The compass tweak wears charm 2 and the geo tweak charm 1. Since the player already wears charm
// 2, the driver may take ownership of charm 1 only.
TEST_F(VOTweaksDriverTest, InnateCharmsLeaveACharmThePlayerWears) {
  data->equippedCharms = {2};
  data->equippedCharm_2 = true;
  const int cost2 = data->charmCost_2;
  const int cost1 = data->charmCost_1;
  VOTweaks::State& s = On();
  s.innateCompass = 1;
  s.innateGeoMagnet = 1;
  Tick();
  EXPECT_EQ(data->charmCost_2, cost2) << "the player's own charm keeps its cost";
  EXPECT_EQ(data->charmCost_1, 0);
  EXPECT_EQ(data->equippedCharms, (std::vector<int>{2, 1}));
  EXPECT_TRUE(data->equippedCharm_1);
  EXPECT_EQ(data->charmSlotsFilled, cost2);
  const VOTweaks::SlotSnap& snap = VOTweaks::snapGet(*data);
  // Charm 2 was never taken over, so no cost is held for it. A cost held here would later be
  // written back over the player's own.
  EXPECT_EQ(snap.weEquipped2, 0);
  EXPECT_EQ(snap.cost2, -1);
  EXPECT_EQ(snap.weEquipped1, 1);
  EXPECT_EQ(snap.cost1, cost1);

  // One frame is enough for a master-off revert, because it does not wait for the next half-second
  // pass.
  s.master = 0;
  Tick();
  EXPECT_EQ(data->equippedCharms, (std::vector<int>{2}));
  EXPECT_TRUE(data->equippedCharm_2);
  EXPECT_FALSE(data->equippedCharm_1);
  EXPECT_EQ(data->charmCost_1, cost1);
  EXPECT_EQ(data->charmCost_2, cost2);
  const VOTweaks::SlotSnap& after = VOTweaks::snapGet(*data);
  // The snapshot is emptied after the revert, so the next switch-on records fresh values instead
  // of old ones.
  EXPECT_EQ(after.weEquipped1, 0);
  EXPECT_EQ(after.cost1, -1);
}

// How the tweaks are put away after a cost mode was switched on over an innate charm.
struct PutAway {
  const char* name;
  bool hideMenu;
};

class VOTweaksInnateCostTest : public TweaksTest, public ::testing::WithParamInterface<PutAway> {};

// The order matters here: the innate charm has already set the cost to 0 when the cost mode takes
// its snapshot. Copying the visible cost would make 0 the charm's own cost for good.
TEST_P(VOTweaksInnateCostTest, ACostModeOverAnInnateCharmKeepsTheCharmsOwnCost) {
  // A cost of 3 differs from both the free 0 and the 1 of mode one, so a wrongly restored value
  // cannot pass by chance.
  data->charmCost_2 = 3;
  std::vector<int> vanilla = Costs(*data);
  VOTweaks::State& s = On();
  s.innateCompass = 1;
  Tick();
  ASSERT_EQ(data->charmCost_2, 0);
  s.charmCosts = 1;
  Tick(6);
  ASSERT_EQ(data->charmCost_2, 0) << "worn for free under the mode too";
  ASSERT_EQ(data->charmCost_5, 1);
  // The cost snapshot must hold 3 for charm 2, not the 0 that the player data shows at that
  // moment.
  EXPECT_EQ(VOTweaks::snapGet(*data).charmCosts.at(1), 3);

  if (GetParam().hideMenu) {
    // Hiding the menu is a second way out and has to revert as fully as the master switch does.
    VOTweaks::SetMenuVisible(false);
  } else {
    s.master = 0;
  }
  Tick(6);
  EXPECT_EQ(Costs(*data), vanilla);
  EXPECT_FALSE(data->equippedCharm_2);
  EXPECT_EQ(data->charmSlotsFilled, 0);
}

// The reverse order: the cost mode has already set the cost to 0 when the innate charm is put on,
// so the charm's own cost has to come from the mode's snapshot.
TEST_P(VOTweaksInnateCostTest, AnInnateCharmOverACostModeKeepsTheCharmsOwnCost) {
  data->charmCost_2 = 3;
  std::vector<int> vanilla = Costs(*data);
  VOTweaks::State& s = On();
  s.charmCosts = 2;
  Tick(6);
  ASSERT_EQ(data->charmCost_2, 0) << "every charm costs nothing";
  s.innateCompass = 1;
  Tick(6);
  ASSERT_TRUE(data->equippedCharm_2);
  // Ending the mode restores the costs of the other charms, but charm 2 must stay at 0 while the
  // tweak wears it. Its 3 returns only when the tweak itself is put away.
  s.charmCosts = 0;
  Tick(6);
  ASSERT_EQ(data->charmCost_2, 0) << "still worn for free";
  ASSERT_EQ(data->charmCost_5, vanilla[4]);

  if (GetParam().hideMenu) {
    VOTweaks::SetMenuVisible(false);
  } else {
    s.master = 0;
  }
  Tick(6);
  EXPECT_EQ(data->charmCost_2, 3);
  EXPECT_EQ(Costs(*data), vanilla);
  EXPECT_FALSE(data->equippedCharm_2);
}

INSTANTIATE_TEST_SUITE_P(Ways, VOTweaksInnateCostTest,
                         ::testing::Values(PutAway{"MasterOff", false}, PutAway{"MenuHidden", true}),
                         [](const ::testing::TestParamInfo<PutAway>& info) { return std::string(info.param.name); });

// The slots are given back only while they still read 99. Any other number is taken as the game's
// own change and kept.
TEST_F(VOTweaksDriverTest, UnlimitedNotchesGiveBackOnlyAnUntouchedCount) {
  VOTweaks::State& s = On();
  s.unlimitedCharms = 1;
  data->overcharmed = true;
  Tick();
  EXPECT_EQ(data->charmSlots, 99);
  EXPECT_FALSE(data->overcharmed);
  s.unlimitedCharms = 0;
  Tick(6);
  EXPECT_EQ(data->charmSlots, 3);

  s.unlimitedCharms = 1;
  Tick(6);
  data->charmSlots = 100;  // the game added a notch meanwhile
  s.unlimitedCharms = 0;
  Tick(6);
  EXPECT_EQ(data->charmSlots, 100);
  // The remembered 3 stays in the snapshot, since it was not written back.
  EXPECT_EQ(VOTweaks::snapGet(*data).charmSlots, 3);
}

// Setting 1 multiplies by 1.25 and setting 2 by 1.5. Both start from the hero's own speeds: going
// from 2 to 1 gives 8 * 1.25 = 10, not 12 * 1.25 = 15.
TEST_F(VOTweaksDriverTest, RunSpeedScalesTheHerosOwnSpeedsAndRevertsThem) {
  MakeHero();
  hero->RUN_SPEED = 8.0f;
  hero->WALK_SPEED = 6.0f;
  VOTweaks::State& s = On();
  s.runSpeed = 2;
  Tick();
  EXPECT_FLOAT_EQ(hero->RUN_SPEED, 12.0f);
  EXPECT_FLOAT_EQ(hero->WALK_SPEED, 9.0f);
  s.runSpeed = 1;
  Tick(6);
  EXPECT_FLOAT_EQ(hero->RUN_SPEED, 10.0f);
  EXPECT_FLOAT_EQ(hero->WALK_SPEED, 7.5f);
  s.master = 0;
  Tick();
  EXPECT_FLOAT_EQ(hero->RUN_SPEED, 8.0f);
  EXPECT_FLOAT_EQ(hero->WALK_SPEED, 6.0f);
}

TEST_F(VOTweaksDriverTest, EverySceneLoadAppliesTheRunSpeedAgain) {
  MakeHero();
  hero->RUN_SPEED = 8.0f;
  hero->WALK_SPEED = 6.0f;
  VOTweaks::State& s = On();
  s.runSpeed = 1;
  Tick();
  ASSERT_FLOAT_EQ(hero->RUN_SPEED, 10.0f);
  hero->RUN_SPEED = 8.0f;  // the game set its own speed meanwhile
  Tick(6);
  EXPECT_FLOAT_EQ(hero->RUN_SPEED, 8.0f) << "applied once per setting";
  engine::Scenes::Register("Room_B", [](engine::Scene&) {});
  // The load makes the driver apply the setting again. The walk speed still reads 7.5 at this
  // point and must stay so, which shows that the factor is not multiplied onto an already raised
  // speed.
  engine::Scenes::Load("Room_B", engine::LoadMode::Additive);
  Tick(6);
  EXPECT_FLOAT_EQ(hero->RUN_SPEED, 10.0f);
  EXPECT_FLOAT_EQ(hero->WALK_SPEED, 7.5f);
}

// A death shows as a pool that grows from one frame to the next, and the driver then moves that
// geo back to the player. The first frame with 100 geo gives it the state to compare with.
TEST_F(VOTweaksDriverTest, KeepGeoReturnsTheDroppedGeoButNotAPoolFromTheSave) {
  data->geo = 100;
  VOTweaks::State& s = On();
  s.keepGeo = 1;
  Tick();
  data->geo = 0;
  data->geoPool = 100;  // the death
  Tick();
  EXPECT_EQ(data->geo, 100);
  EXPECT_EQ(data->geoPool, 0);
  EXPECT_TRUE(log.Contains("VOTWEAKS keepGeo restored 100 geo"));

  auto loaded = std::make_shared<PlayerData>();
  loaded->geoPool = 30;
  // Both the game manager and the static instance get the new data, as a loaded save would replace
  // them. Its pool of 30 was there from the start, so it must become the new baseline and not
  // count as a drop.
  gm->playerData = loaded;
  PlayerData::instance(loaded);
  Tick(3);
  EXPECT_EQ(loaded->geoPool, 30);
  EXPECT_EQ(loaded->geo, 0);
}

TEST_F(VOTweaksDriverTest, GeoAndDamageFactorsReachTheHeroAndAHugeGeoFactorStopsAtTheCap) {
  MakeHero();
  VOTweaks::State& s = On();
  s.dmgCap = 1;
  s.geoMul = 2000000000;
  Tick();
  EXPECT_EQ(PlayerData::VOTW_dmgCap, 1);
  EXPECT_EQ(PlayerData::VOTW_geoMul, 2000000000);
  // 5 * 2000000000 is far beyond the int range, so the product must be limited without wrapping
  // around; the hero ends at the cap of 9999999.
  hero->AddGeo(5);
  EXPECT_EQ(data->geo, 9999999);
  s.geoMul = 1;
  // The damage cap is a switch that acts only at 1, so 7 reads as off.
  s.dmgCap = 7;
  Tick();
  EXPECT_EQ(PlayerData::VOTW_dmgCap, 0);
  EXPECT_EQ(PlayerData::VOTW_geoMul, 1);
}

// The revert takes back the map flag that the driver raised, but leaves what was mapped: the
// zone's bool and the scene entry remain.
TEST_F(VOTweaksDriverTest, AutoMapOwnsTheMapAndTheRevertTakesOnlyTheFlagsBack) {
  engine::SceneObject& settings = engine::SceneObject::Create("_SceneManager");
  SceneManager& sm = settings.AddComponent<SceneManager>();
  sm.mapZone = GlobalEnums::MapZone::CROSSROADS;
  gm->sm = engine::Ref<SceneManager>(&sm);
  // The game manager reads the active scene's name each frame: "Room_A".
  ASSERT_EQ(std::count(data->scenesMapped.begin(), data->scenesMapped.end(), "Room_A"), 0);
  data->hasQuill = true;
  VOTweaks::State& s = On();
  s.autoMap = 1;
  Tick();
  EXPECT_TRUE(data->hasMap);
  EXPECT_TRUE(data->hasQuill);
  EXPECT_TRUE(data->mapCrossroads);
  EXPECT_EQ(std::count(data->scenesMapped.begin(), data->scenesMapped.end(), "Room_A"), 1);
  // Another slow pass runs with the scene already listed and must not add it a second time.
  Tick(6);
  EXPECT_EQ(std::count(data->scenesMapped.begin(), data->scenesMapped.end(), "Room_A"), 1);

  s.master = 0;
  Tick();
  EXPECT_FALSE(data->hasMap);
  EXPECT_TRUE(data->hasQuill) << "it was the player's";
  EXPECT_TRUE(data->mapCrossroads);
  EXPECT_EQ(std::count(data->scenesMapped.begin(), data->scenesMapped.end(), "Room_A"), 1);
}

// Guards against a stale snapshot. If the "no map" from the first switch-on survived the revert,
// the second revert would take away a map the player had bought.
TEST_F(VOTweaksDriverTest, AMapBoughtAfterARevertStaysThroughTheNextRevert) {
  VOTweaks::State& s = On();
  s.autoMap = 1;
  Tick();
  ASSERT_TRUE(data->hasMap);
  s.master = 0;
  Tick();
  ASSERT_FALSE(data->hasMap);
  ASSERT_FALSE(data->hasQuill);

  data->hasMap = true;  // bought in the game meanwhile
  data->hasQuill = true;
  s.master = 1;
  Tick(6);
  s.master = 0;
  Tick();
  EXPECT_TRUE(data->hasMap);
  EXPECT_TRUE(data->hasQuill);
  EXPECT_EQ(VOTweaks::snapGet(*data).hasMap, -1) << "taken afresh next time";
}

// The kill counters run down to 0, which completes an entry. Only creatures whose killed flag is
// set are completed, so Hopper keeps its 25 until the flag is raised and the next pass sees it.
TEST_F(VOTweaksDriverTest, JournalCompletesEntriesWithOneKill) {
  data->killedBuzzer = true;
  data->killsBuzzer = 44;
  data->killsHopper = 25;
  VOTweaks::State& s = On();
  s.journalOneKill = 1;
  Tick();
  EXPECT_EQ(data->killsBuzzer, 0);
  EXPECT_EQ(data->killsHopper, 25) << "never killed";
  data->killedHopper = true;
  Tick(6);
  EXPECT_EQ(data->killsHopper, 0);
  // The list of counters is built and logged once, not again on later passes.
  EXPECT_EQ(Count(log.Texts(), "VOTWEAKS journal: tracking 171 kill counters"), 1);
}

// Soul arrives in steps of 33. With frames of 0.125 s the 0.4 s interval is not over at 0.375 s,
// so the second step comes with the frame at 0.5 s.
TEST_F(VOTweaksDriverTest, UnlimitedSoulFillsEveryFourTenthsOfASecond) {
  MakeHero();
  data->maxMP = 99;
  data->MPCharge = 0;
  VOTweaks::State& s = On();
  s.unlimitedSoul = 1;
  Tick();
  EXPECT_EQ(data->MPCharge, 33);
  for (int i = 0; i < 3; ++i) {
    Frames(1, 0.125);
    VOTweaks::Tick(false);
  }
  EXPECT_EQ(data->MPCharge, 33) << "0.375 s later";
  Frames(1, 0.125);
  VOTweaks::Tick(false);
  EXPECT_EQ(data->MPCharge, 66) << "0.5 s later";
}


// Hand-edited values outside those the menus write.
TEST_F(VOTweaksDriverTest, ValuesOutsideTheMenusActByTheirRules) {
  MakeHero();
  hero->RUN_SPEED = 8.0f;
  hero->WALK_SPEED = 6.0f;
  data->nailSmithUpgrades = 1;
  data->maxHealth = 9;
  data->health = 9;
  data->charmSlots = 4;
  // The pool starts at 0 so that its later rise to 20 would count as a death if a keepGeo of 2
  // were taken as on.
  data->geoPool = 0;
  VOTweaks::State& s = On();
  s.charmCosts = -3;
  s.nailMul = -4;
  s.runSpeed = 3;
  s.geoMul = 0;
  s.damageRecv = -1;
  s.unlimitedCharms = 2;
  s.keepGeo = 2;
  s.dmgCap = 2;
  Tick();
  EXPECT_EQ(Costs(*data), std::vector<int>(40, 1)) << "any cost mode but 0 and 2 costs 1";
  EXPECT_EQ(data->nailDamage, 9) << "a factor of 1 or less is 1";
  // Only speed settings 1 and 2 have a factor, so 3 leaves the hero's speeds as they are.
  EXPECT_FLOAT_EQ(hero->RUN_SPEED, 8.0f);
  EXPECT_FLOAT_EQ(hero->WALK_SPEED, 6.0f);
  EXPECT_EQ(PlayerData::VOTW_geoMul, 1);
  EXPECT_EQ(PlayerData::VOTW_dmgCap, 0);
  EXPECT_EQ(data->charmSlots, 4) << "a switch acts only at 1";
  data->health = 7;
  data->geoPool = 20;
  Tick();
  EXPECT_EQ(data->health, 7) << "damage taken below 1 is vanilla";
  EXPECT_FALSE(data->isInvincible);
  EXPECT_EQ(data->geoPool, 20);

  // 9 * 4 = 36: the factor applies to the base damage of 9 from one upgrade.
  s.nailMul = 4;
  s.geoMul = 3;
  s.charmCosts = 9;
  Tick(6);
  EXPECT_EQ(data->nailDamage, 36) << "any factor above 1 multiplies";
  EXPECT_EQ(PlayerData::VOTW_geoMul, 3);
  EXPECT_EQ(Costs(*data), std::vector<int>(40, 1));

  // A factor that would run past the int range stops at its end.
  s.nailMul = 2147483647;
  Tick(6);
  EXPECT_EQ(data->nailDamage, 2147483647);
  // The revert must reach 9 from the upgrades, as dividing the limited damage by its factor could
  // not.
  s.master = 0;
  Tick();
  EXPECT_EQ(data->nailDamage, 9);
  EXPECT_EQ(Costs(*data), Costs(PlayerData()));
}


// Every zone of the game with a map names a bool that the player data has; the names of zones
// the game does not have would never match.
TEST_F(VOTweaksDriverTest, EveryMappedZoneNamesAPlayerDataBool) {
  engine::SceneObject& settings = engine::SceneObject::Create("_SceneManager");
  SceneManager& sm = settings.AddComponent<SceneManager>();
  gm->sm = engine::Ref<SceneManager>(&sm);
  const engine::EnumInfo* zones = engine::TypeRegistry::Instance().EnumOf<GlobalEnums::MapZone>();
  ASSERT_NE(zones, nullptr);
  std::vector<std::string> mapped;
  std::vector<std::string> bools;
  // Walks the reflected members of the enum, so a zone added later is tested without a change to
  // this loop; the totals below then need updating.
  for (const engine::EnumInfo::Member& zone : zones->Members()) {
    sm.mapZone = static_cast<GlobalEnums::MapZone>(zone.value);
    const std::optional<std::string> mapBool = VODualScreen::MapBoolForCurrentZone();
    if (!mapBool) continue;
    mapped.emplace_back(zone.name);
    if (std::find(bools.begin(), bools.end(), *mapBool) == bools.end()) bools.push_back(*mapBool);
    log.Clear();
    data->SetVariable<bool>(*mapBool, true);
    EXPECT_TRUE(data->GetVariable<bool>(*mapBool)) << *mapBool;
    // Looks for any message left by the write and read by name. An empty log, together with the
    // value read back, shows that the player data has a bool of that name.
    EXPECT_TRUE(log.Texts().empty()) << zone.name << " -> " << *mapBool;
  }
  EXPECT_EQ(mapped.size(), 25u) << ::testing::PrintToString(mapped);
  // Fewer bools than zones, because several zones share one map.
  EXPECT_EQ(bools.size(), 14u) << ::testing::PrintToString(bools);
  sm.mapZone = GlobalEnums::MapZone::NONE;
  EXPECT_FALSE(VODualScreen::MapBoolForCurrentZone());
  gm->sm = engine::Ref<SceneManager>();
  EXPECT_FALSE(VODualScreen::MapBoolForCurrentZone()) << "a scene without settings has no zone";
  // Comes last because the game manager is gone afterwards; the lookup must then return no zone
  // and not fail.
  engine::DestroyNow(gm->Object());
  EXPECT_FALSE(VODualScreen::MapBoolForCurrentZone());
}

}  // namespace
