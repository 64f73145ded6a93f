/*
 * Checks how a player record changes when its health, soul, geo, charm, journal, completion and
 * respawn rules are applied. A test sets fields by hand, calls a method and compares the fields
 * afterwards, so fields it left alone show up with their new-game values. Boss-rush limits come
 * from static state and from the shared record, which is why the fixture clears both around a
 * test. Where a table row must start from new-game values, it makes a local record instead. The
 * respawn tests also put manager objects in the scene, because the map zone is read through them.
 */
#include "persistence/PlayerData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bossrush/BossSequence.h"
#include "bossrush/BossSequenceController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "flow/GameManager.h"
#include "flow/SceneManager.h"
#include "tests/support/TestWorld.h"
#include "world/HazardRespawnMarker.h"
#include "world/RespawnMarker.h"

namespace {

using engine::LogLevel;
using Bindings = BossSequenceController::ChallengeBindings;

// Owns the sequence of a simulated boss-rush run and gives tests the shared record. The run itself
// lives in static members of BossSequenceController, so it would outlast a test if the fixture did
// not end it.
class PlayerDataRulesTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Dropping the shared record makes the next pd() call yield one with new-game values, such as
    // a maximum health of 5, which many expectations below rely on without setting it.
    PlayerData::instance(nullptr);
    EndRun();
  }
  void TearDown() override {
    // The run is ended before the base class tears the test world down, so no static pointer into
    // this fixture is left when the fixture is destroyed.
    EndRun();
    PlayerData::instance(nullptr);
    EngineTest::TearDown();
  }

  // A boss-rush run with the given bindings and a health bound of `maxHealth`.
  void StartRun(Bindings bindings, int maxHealth) {
    sequence_ = std::make_unique<BossSequence>();
    sequence_->maxHealth = maxHealth;
    // The controller gets a raw pointer while sequence_ keeps ownership, so the fixture must hold
    // the sequence for as long as the run lasts. A second StartRun in the same test replaces both
    // the sequence and the data, which drops the earlier bindings.
    BossSequenceController::currentSequence = sequence_.get();
    BossSequenceController::currentData = std::make_shared<BossSequenceController::BossSequenceData>();
    BossSequenceController::currentData->bindings = bindings;
  }
  void EndRun() {
    // The static pointer is cleared before the sequence is freed; in the other order it would
    // dangle for a moment. Calling this without a run is harmless, and SetUp does so.
    BossSequenceController::currentSequence = nullptr;
    BossSequenceController::currentData = nullptr;
    sequence_.reset();
  }

  // The rules act on the record they are called on; the binding reads the shared one.
  PlayerData& pd() { return PlayerData::instance(); }

 private:
  std::unique_ptr<BossSequence> sequence_;
};

// Health

TEST_F(PlayerDataRulesTest, AddHealthCapsAtTheMaximum) {
  struct Row {
    int health, maxHealth, amount, expected;
  };
  // The rows cover landing exactly on the cap (4 + 1 = 5), passing it (3 + 10 is cut to 5),
  // staying below it (1 + 3 = 4) and adding nothing to an empty bar, which stays at 0.
  for (const Row& row : {Row{4, 5, 1, 5}, Row{3, 5, 10, 5}, Row{1, 9, 3, 4}, Row{0, 5, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << row.health << " + " << row.amount << " of " << row.maxHealth);
    pd().health = row.health;
    pd().maxHealth = row.maxHealth;
    pd().AddHealth(row.amount);
    EXPECT_EQ(pd().health, row.expected);
  }
}

TEST_F(PlayerDataRulesTest, ShellBindingHealsToFullAndTheNextHitTakesTheDifference) {
  StartRun(Bindings::Shell, 4);
  EXPECT_EQ(pd().CurrentMaxHealth(), 4);
  pd().health = 3;
  pd().AddHealth(1);
  EXPECT_EQ(pd().health, 5);  // reaching the bound fills to the unbound maximum
  pd().TakeHealth(1);
  EXPECT_EQ(pd().health, 3);  // lowered to the bound 4 first, then hit
  // A full refill stops at the bound of 4, unlike AddHealth above, which stored the unbound 5 once
  // 3 + 1 had reached the bound.
  pd().MaxHealth();
  EXPECT_EQ(pd().health, 4);
}

TEST_F(PlayerDataRulesTest, BoundMaxHealthFollowsCharm23) {
  // Bindings are flags and can be combined; the Shell flag is the one that matters for health. The
  // bound starts at 4, and charm 23 adds 2 while it is worn and unbroken, giving 6. Breaking it
  // takes the bound back to 4, which is again below the record's own 5.
  StartRun(Bindings::Shell | Bindings::Nail, 4);
  pd().equippedCharm_23 = true;
  EXPECT_EQ(BossSequenceController::BoundMaxHealth(), 6);
  EXPECT_EQ(pd().CurrentMaxHealth(), 5);  // the smaller of 5 and 6
  pd().brokenCharm_23 = true;
  EXPECT_EQ(pd().CurrentMaxHealth(), 4);

  // Other bindings leave health alone.
  StartRun(Bindings::Soul | Bindings::Charms, 2);
  // The sequence carries a bound of 2 here, but without the Shell flag it is not applied and the
  // record's own maximum of 5 is returned.
  EXPECT_EQ(pd().CurrentMaxHealth(), 5);
}

TEST_F(PlayerDataRulesTest, ShellBindingWithoutASequenceSetsNoBound) {
  // StartRun is bypassed on purpose of the case: SetUp left the current sequence null, and just
  // the data is filled in. The binding then reports as active, yet there is no sequence to read a
  // bound from, so the maximum stays 5.
  BossSequenceController::currentData = std::make_shared<BossSequenceController::BossSequenceData>();
  BossSequenceController::currentData->bindings = Bindings::Shell;
  EXPECT_TRUE(BossSequenceController::BoundShell());
  EXPECT_EQ(pd().CurrentMaxHealth(), 5);
}

TEST_F(PlayerDataRulesTest, TakeHealthSpendsBlueHealthFirst) {
  struct Row {
    const char* label;
    int blue, health, amount;
    int blueAfter, healthAfter;
    bool damagedBlue;
  };
  // Blue health takes the hit first and the rest goes to health: with 2 blue and a hit of 3, 1 is
  // left over and 5 becomes 4. With 6 blue and a hit of 8, 2 are left over and 7 becomes 5. The
  // damagedBlue flag ends up true when blue health absorbed the whole hit, even if that used it
  // up, and false once health was touched.
  const std::vector<Row> rows = {
      {"through blue into health", 2, 5, 3, 0, 4, false},
      {"blue absorbs all", 4, 5, 1, 3, 5, true},
      {"blue exactly spent", 2, 5, 2, 0, 5, true},
      {"floored at zero", 0, 2, 5, 0, 0, false},
      {"blue 6 then 2 more", 6, 7, 8, 0, 5, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // Nine lies above every health value in the table, so the lowering to the current maximum seen
    // in the Shell test cannot change a result.
    pd().maxHealth = 9;
    pd().healthBlue = row.blue;
    pd().health = row.health;
    // The flag starts as the opposite of what is expected, so a TakeHealth that forgot to write it
    // would fail in both directions.
    pd().damagedBlue = !row.damagedBlue;
    pd().TakeHealth(row.amount);
    EXPECT_EQ(pd().healthBlue, row.blueAfter);
    EXPECT_EQ(pd().health, row.healthAfter);
    EXPECT_EQ(pd().damagedBlue, row.damagedBlue);
  }
}

TEST_F(PlayerDataRulesTest, MaxHealthRefillsAndSetsBlueHealth) {
  struct Row {
    bool charm8, charm9;
    int blue;
  };
  // Charm 8 gives 2 blue health and charm 9 gives 4, and worn together they add up to 6. The
  // starting value of 9 shows that the refill replaces blue health instead of adding to it, since
  // without either charm the result is 0.
  for (const Row& row : {Row{false, false, 0}, Row{true, false, 2}, Row{false, true, 4}, Row{true, true, 6}}) {
    SCOPED_TRACE(testing::Message() << row.charm8 << row.charm9);
    pd().health = 2;
    pd().blockerHits = 1;
    pd().healthBlue = 9;
    pd().equippedCharm_8 = row.charm8;
    pd().equippedCharm_9 = row.charm9;
    pd().MaxHealth();
    // The health from before the refill is kept in prevHealth, so it must be saved before health
    // is overwritten with 5.
    EXPECT_EQ(pd().prevHealth, 2);
    EXPECT_EQ(pd().health, 5);
    EXPECT_EQ(pd().blockerHits, 4);
    EXPECT_EQ(pd().healthBlue, row.blue);
  }
}

TEST_F(PlayerDataRulesTest, AddToMaxHealthReachesTheCap) {
  pd().maxHealthBase = 8;
  pd().maxHealth = 8;
  pd().health = 3;
  // One more mask takes both the base and the maximum from 8 to 9, saves the old health of 3 and
  // refills to the new maximum. Reaching 9 is also what sets heartPieceMax.
  pd().AddToMaxHealth(1);
  EXPECT_EQ(pd().maxHealthBase, 9);
  EXPECT_EQ(pd().maxHealth, 9);
  EXPECT_EQ(pd().prevHealth, 3);
  EXPECT_EQ(pd().health, 9);
  EXPECT_TRUE(pd().heartPieceMax);

  // Worn, charm 27 keeps the maximum where it is.
  PlayerData other;
  other.equippedCharm_27 = true;
  other.AddToMaxHealth(1);
  // The base still rises from 5 to 6, so the gain is recorded although the usable maximum stays at
  // 5.
  EXPECT_EQ(other.maxHealthBase, 6);
  EXPECT_EQ(other.maxHealth, 5);
  EXPECT_EQ(other.health, 5);
  EXPECT_FALSE(other.heartPieceMax);
}

TEST_F(PlayerDataRulesTest, WouldDie) {
  pd().health = 3;
  EXPECT_FALSE(pd().WouldDie(2));
  // A hit equal to the remaining health already counts as deadly: 3 - 3 leaves 0.
  EXPECT_TRUE(pd().WouldDie(3));
  EXPECT_TRUE(pd().WouldDie(4));
}

// Geo

TEST_F(PlayerDataRulesTest, GeoLimits) {
  // 9999990 + 20 would be 10000010 and is cut to 9999999. Taking geo has no matching floor: 25 -
  // 30 is kept as -5, whereas TakeHealth and TakeMP stop at zero, so a caller has to check the
  // balance itself.
  pd().geo = 9999990;
  pd().AddGeo(20);
  EXPECT_EQ(pd().geo, 9999999);
  pd().geo = 5;
  pd().AddGeo(20);
  EXPECT_EQ(pd().geo, 25);
  pd().TakeGeo(30);
  EXPECT_EQ(pd().geo, -5);
}

// Soul

TEST_F(PlayerDataRulesTest, AddMPChargeFillsTheVesselThenTheReserve) {
  struct Row {
    const char* label;
    bool soulLimited;
    Bindings bindings;
    int charge, reserve, reserveMax, amount;
    int maxMPAfter, chargeAfter, reserveAfter;
    bool result;
  };
  // Soul fills the vessel first: 80 + 40 stops at 99 and the other 21 go to the reserve, up to its
  // own maximum. The result is true when the vessel had room for the full amount or the reserve
  // took at least part of the rest. It is false when the overflow found no room, even though the
  // vessel itself may have risen, as from 80 to 99. Under the Soul binding the reserve takes
  // nothing despite its maximum of 66.
  const std::vector<Row> rows = {
      {"overflow to reserve", false, Bindings::None, 80, 0, 33, 40, 99, 99, 21, true},
      {"no reserve vessel", false, Bindings::None, 80, 0, 0, 40, 99, 99, 0, false},
      {"reserve full", false, Bindings::None, 90, 33, 33, 20, 99, 99, 33, false},
      {"reserve capped", false, Bindings::None, 99, 30, 33, 20, 99, 99, 33, true},
      {"fits the vessel", false, Bindings::None, 10, 0, 33, 89, 99, 99, 0, true},
      {"soul limiter", true, Bindings::None, 60, 0, 33, 10, 66, 66, 4, true},
      {"soul binding", false, Bindings::Soul, 30, 0, 66, 10, 33, 33, 0, false},
      {"soul binding fits", false, Bindings::Soul, 10, 0, 66, 5, 33, 15, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // A binding from the previous row would otherwise still be active in a row that has none.
    EndRun();
    if (row.bindings != Bindings::None) StartRun(row.bindings, 5);
    pd().soulLimited = row.soulLimited;
    // Each row starts from 99, and the call itself brings maxMP to the limit in force: 66 with the
    // soul limiter, 33 with the Soul binding.
    pd().maxMP = 99;
    pd().MPCharge = row.charge;
    pd().MPReserve = row.reserve;
    pd().MPReserveMax = row.reserveMax;
    EXPECT_EQ(pd().AddMPCharge(row.amount), row.result);
    EXPECT_EQ(pd().maxMP, row.maxMPAfter);
    EXPECT_EQ(pd().MPCharge, row.chargeAfter);
    EXPECT_EQ(pd().MPReserve, row.reserveAfter);
  }
}

TEST_F(PlayerDataRulesTest, SoulSpendingAndVessels) {
  pd().MPCharge = 20;
  // Spending more than is there empties the vessel instead of going negative, while 50 - 33 leaves
  // 17. The reserve follows the same floor below.
  pd().TakeMP(33);
  EXPECT_EQ(pd().MPCharge, 0);
  pd().MPCharge = 50;
  pd().TakeMP(33);
  EXPECT_EQ(pd().MPCharge, 17);

  pd().MPReserve = 10;
  pd().TakeReserveMP(15);
  EXPECT_EQ(pd().MPReserve, 0);

  pd().MPCharge = 5;
  pd().MPReserve = 5;
  pd().ClearMP();
  EXPECT_EQ(pd().MPCharge, 0);
  EXPECT_EQ(pd().MPReserve, 0);

  pd().MPReserveMax = 33;
  // 33 + 33 gives 66, which is not yet the full reserve; the next 33 reach 99 and set
  // vesselFragmentMax.
  pd().AddToMaxMPReserve(33);
  EXPECT_FALSE(pd().vesselFragmentMax);
  pd().AddToMaxMPReserve(33);
  EXPECT_EQ(pd().MPReserveMax, 99);
  EXPECT_TRUE(pd().vesselFragmentMax);

  // Starting and ending the limiter write maxMP at once, without waiting for the next soul gain.
  pd().StartSoulLimiter();
  EXPECT_TRUE(pd().soulLimited);
  EXPECT_EQ(pd().maxMP, 66);
  pd().EndSoulLimiter();
  EXPECT_FALSE(pd().soulLimited);
  EXPECT_EQ(pd().maxMP, 99);
}

// Charms

TEST_F(PlayerDataRulesTest, NotchesOfEquippedCharms) {
  // The tally follows the equippedCharm flags: the test sets those and leaves the equippedCharms
  // list alone.
  pd().equippedCharm_2 = true;
  pd().equippedCharm_36 = true;
  pd().CalculateNotchesUsed();
  EXPECT_EQ(pd().charmSlotsFilled, 6);  // costs 1 and 5

  // The overrides set the cost of charm 36 to 0 but leave the old total in place as far as this
  // test relies on it, so the notches are counted again: 1 + 0 = 1.
  pd().AddCVPlayerDataOverrides();
  pd().CalculateNotchesUsed();
  EXPECT_EQ(pd().charmSlotsFilled, 1);  // charm 36 is free in the boss rush
}

TEST_F(PlayerDataRulesTest, EquipAndUnequipTheList) {
  pd().EquipCharm(2);
  pd().EquipCharm(5);
  // Equipping does not look for duplicates, so the list is now 2, 5, 2. Unequipping removes just
  // the first match, which leaves 5, 2, and a number that is not in the list changes nothing.
  pd().EquipCharm(2);
  pd().UnequipCharm(2);
  EXPECT_EQ(pd().equippedCharms, (std::vector<int>{5, 2}));
  pd().UnequipCharm(40);
  EXPECT_EQ(pd().equippedCharms, (std::vector<int>{5, 2}));
}

TEST_F(PlayerDataRulesTest, CountCharmsCountsCharm36ByItsState) {
  // Owning charm 36 by its flag is not enough: it joins the count when royalCharmState is 3, not
  // at 0 or 2. The count is rebuilt on every call, so it goes from 2 to 3 and does not add up over
  // calls.
  pd().gotCharm_36 = true;
  pd().CountCharms();
  EXPECT_EQ(pd().charmsOwned, 0);
  pd().gotCharm_1 = true;
  pd().gotCharm_40 = true;
  pd().royalCharmState = 2;
  pd().CountCharms();
  EXPECT_EQ(pd().charmsOwned, 2);
  pd().royalCharmState = 3;
  pd().CountCharms();
  EXPECT_EQ(pd().charmsOwned, 3);
}

// Completion

TEST_F(PlayerDataRulesTest, CompletionOfSmallRecords) {
  pd().CountGameCompletion();
  EXPECT_EQ(pd().completionPercentage, 0.0f);

  pd().hasDash = true;
  pd().CountGameCompletion();
  EXPECT_EQ(pd().completionPercentage, 2.0f);

  struct Row {
    int reserveMax;
    float points;
  };
  // The reserve earns points at exactly 33, 66 and 99. The row with 50 gives 0, so the points are
  // not a division by 33, which would have given 1.
  for (const Row& row : {Row{0, 0}, Row{33, 1}, Row{50, 0}, Row{66, 2}, Row{99, 3}}) {
    SCOPED_TRACE(row.reserveMax);
    // A fresh record keeps the 2 points for hasDash above out of these results.
    PlayerData other;
    other.MPReserveMax = row.reserveMax;
    other.CountGameCompletion();
    EXPECT_EQ(other.completionPercentage, row.points);
  }
}

TEST_F(PlayerDataRulesTest, EverythingCollectedCounts112) {
  PlayerData& p = pd();
  for (int n = 1; n <= 40; ++n) {
    // Charm 36 is left out because its flag does not count; the royalCharmState of 4 below
    // supplies the fortieth charm.
    if (n != 36) p.SetBool("gotCharm_" + std::to_string(n), true);
  }
  p.royalCharmState = 4;
  const char* bosses[] = {"killedFalseOstrel",  "ruzore1Defeated",          "ruzoreOutskirtsDefeated",
                          "killedMantisLord",   "killedMageLord",           "killedDungDefender",
                          "killedBlackOstrel",  "killedInfectedOstrel",     "killedMimicSpider",
                          "killedMegaJellyfish", "killedTraitorLord",       "killedJarCollector",
                          "killedBigFly",       "killedMawlek",             "killedHiveOstrel",
                          "colosseumBronzeCompleted", "colosseumSilverCompleted", "colosseumGoldCompleted",
                          "killedGhostAladar",  "killedGhostHu",            "killedGhostXero",
                          "killedGhostMarkoth", "killedGhostNoEyes",        "killedGhostMarmu",
                          "killedGhostGalien"};
  for (const char* name : bosses) p.SetBool(name, true);
  p.fireballLevel = 2;
  p.quakeLevel = 2;
  p.screamLevel = 2;
  // These 19 flags are not worth the same: the three nail arts give 1 point each, while the seven
  // abilities from hasDash to hasKingsBrand give 2 each, as hasDash alone did in the test before.
  const char* rest[] = {"hasCyclone",   "hasDashSlash",    "hasUpwardSlash", "hasDash",         "hasWalljump",
                        "hasDoubleJump", "hasAcidArmour",  "hasSuperDash",   "hasShadowDash",   "hasKingsBrand",
                        "lurienDefeated", "hegemolDefeated", "monomonDefeated", "hasDreamNail", "dreamNailUpgraded",
                        "mothDeparted", "killedZavir",     "killedNightmareZavir", "hasRavazirov"};
  for (const char* name : rest) p.SetBool(name, true);
  p.nailSmithUpgrades = 4;
  p.maxHealthBase = 9;
  p.MPReserveMax = 99;
  p.bossDoorStateTier1.completed = true;
  p.bossDoorStateTier2.completed = true;
  p.bossDoorStateTier3.completed = true;
  p.bossDoorStateTier4.completed = true;
  p.bossDoorStateTier5.completed = true;  // counts for nothing
  p.destroyedNightmareLantern = true;     // the same point as the nightmare kill
  ASSERT_TRUE(log.Entries().empty());

  p.CountGameCompletion();
  // 40 charms + 25 bosses + 6 spell levels + 3 nail arts + 14 abilities + 6 dreamers
  // + 8 nail and masks + 3 vessels + 3 troupe and sigil + 4 doors.
  EXPECT_EQ(p.completionPercentage, 112.0f);
  // CountCharms was not called here, so the completion count refreshes charmsOwned as well: 39
  // flags plus charm 36 by its state.
  EXPECT_EQ(p.charmsOwned, 40);
}

// Journal

TEST_F(PlayerDataRulesTest, JournalOfANewGame) {
  pd().CountJournalEntries();
  EXPECT_EQ(pd().journalEntriesCompleted, 2);
  EXPECT_EQ(pd().journalNotesCompleted, 2);
  EXPECT_EQ(pd().journalEntriesTotal, 146);
}

TEST_F(PlayerDataRulesTest, JournalTallyCases) {
  struct Row {
    const char* label;
    std::vector<std::string> killed;
    std::vector<std::string> zeroKills;
    int completed, notes, total;
  };
  // A new game gives 2 entries, 2 notes and a total of 146, and the rows show the changes from
  // there. Some entries join the total once they are killed, so one such kill gives 3 of 147.
  // Notes depend on the entry: for Buzzer the kill counter must have run down to 0, for FatFluke
  // the killed flag is enough, and a counter at 0 without that flag does nothing.
  const std::vector<Row> rows = {
      {"mender bug raises the total", {"MenderBug"}, {}, 3, 2, 147},
      {"a hidden entry raises the total", {"Vuzu"}, {}, 3, 2, 147},
      {"both", {"MenderBug", "Vuzu"}, {}, 4, 2, 148},
      {"notes by kill count", {"Buzzer"}, {"Buzzer"}, 3, 3, 146},
      {"notes by the killed flag", {"FatFluke"}, {}, 3, 3, 146},
      {"zero kills do not finish those notes", {}, {"FatFluke", "GreyPrince"}, 2, 2, 146},
      {"uncounted entries", {"Dummy", "HunterMark", "VoidIdol_2"}, {"HunterMark"}, 2, 2, 146},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    PlayerData p;
    for (const std::string& name : row.killed) p.SetVariable<bool>("killed" + name, true);
    for (const std::string& name : row.zeroKills) p.SetVariable<int>("kills" + name, 0);
    ASSERT_TRUE(log.Entries().empty());
    p.CountJournalEntries();
    EXPECT_EQ(p.journalEntriesCompleted, row.completed);
    EXPECT_EQ(p.journalNotesCompleted, row.notes);
    EXPECT_EQ(p.journalEntriesTotal, row.total);
  }
}

TEST_F(PlayerDataRulesTest, FullJournalReaches164) {
  PlayerData p;
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Of<PlayerData>();
  ASSERT_NE(type, nullptr);
  int entries = 0;
  for (const engine::Field& field : type->Fields()) {
    const std::string name(field.Name());
    // The prefix ends in "s", so the "killed" flags do not match it. Cutting off these five
    // letters leaves the entry name, from which the matching flag is built.
    if (!name.starts_with("kills")) continue;
    ++entries;
    p.SetVariable<int>(name, 0);
    p.SetVariable<bool>("killed" + name.substr(5), true);
  }
  // This pins how many kill counters the type has, so adding one means updating the number. Of the
  // 171 entries 164 count, and the total has grown by 18 from the 146 of a new game.
  ASSERT_EQ(entries, 171);
  ASSERT_TRUE(log.Entries().empty());
  p.CountJournalEntries();
  EXPECT_EQ(p.journalEntriesCompleted, 164);
  EXPECT_EQ(p.journalNotesCompleted, 164);
  EXPECT_EQ(p.journalEntriesTotal, 164);
}

// Respawn points

TEST_F(PlayerDataRulesTest, BenchRespawnRecordsTheSceneZone) {
  GameManager* gm = &engine::SceneObject::Create("_GameManager").AddComponent<GameManager>();
  log.Clear();  // a manager without its input and achievement handlers says so
  SceneManager* sm = &engine::SceneObject::Create("_SceneManager").AddComponent<SceneManager>();
  sm->mapZone = GlobalEnums::MapZone::CITY;
  // The link is made by hand, because the record finds the zone by way of the game manager's scene
  // manager.
  gm->sm = sm;

  pd().respawnType = 1;
  // This overload takes no respawn type, so the 1 set above must survive. The one used below takes
  // the type before the facing. The zone is changed between the two calls to show that it is read
  // afresh each time.
  pd().SetBenchRespawn("RestBench", "Ruins1_02", true);
  EXPECT_EQ(pd().respawnMarkerName, "RestBench");
  EXPECT_EQ(pd().respawnScene, "Ruins1_02");
  EXPECT_TRUE(pd().respawnFacingRight);
  EXPECT_EQ(pd().respawnType, 1);
  EXPECT_EQ(pd().mapZone, GlobalEnums::MapZone::CITY);

  sm->mapZone = GlobalEnums::MapZone::WASTES;
  pd().SetBenchRespawn("Death Respawn Marker", "Fungus2_13", 0, false);
  EXPECT_EQ(pd().respawnMarkerName, "Death Respawn Marker");
  EXPECT_EQ(pd().respawnScene, "Fungus2_13");
  EXPECT_EQ(pd().respawnType, 0);
  EXPECT_FALSE(pd().respawnFacingRight);
  EXPECT_EQ(pd().mapZone, GlobalEnums::MapZone::WASTES);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PlayerDataRulesTest, BenchRespawnWithoutAGameManager) {
  pd().SetBenchRespawn("RestBench", "Town", 1, true);
  EXPECT_EQ(pd().respawnScene, "Town");
  EXPECT_EQ(pd().respawnType, 1);
  // With no manager to ask, the zone keeps its new-game value and an error is logged, but the
  // marker, scene and type are still stored.
  EXPECT_EQ(pd().mapZone, GlobalEnums::MapZone::KINGS_PASS);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't find a Game Manager, make sure one exists in the scene."));
}

TEST_F(PlayerDataRulesTest, HazardRespawnFromValues) {
  pd().SetHazardRespawn(engine::Vec3(12.0f, 3.5f, 0.0f), false);
  EXPECT_EQ(pd().hazardRespawnLocation.x, 12.0f);
  EXPECT_EQ(pd().hazardRespawnLocation.y, 3.5f);
  EXPECT_FALSE(pd().hazardRespawnFacingRight);
}

// Story

TEST_F(PlayerDataRulesTest, PrintStoryJoinsTheEntries) {
  pd().playerStory = {"met Elderbug", "rested", "left town"};
  pd().PrintStory();
  // Entries are joined by a bare comma, with none after the last one.
  EXPECT_EQ(pd().playerStoryOutput, "met Elderbug,rested,left town");
  EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"combining player story"});
}

// Boss rush and testing shortcuts

TEST_F(PlayerDataRulesTest, BossRushOverrides) {
  PlayerData& p = pd();
  // Charm 36 is already in the list, so the check further down that it occurs once shows that the
  // overrides do not add it again. The completed flags set next must survive as well, while
  // newCharm_5 must be cleared.
  p.equippedCharms = {36, 4};
  p.bossDoorStateTier3.completed = true;
  p.statueStateVuzu.completedTier2 = true;
  p.newCharm_5 = true;
  p.AddCVPlayerDataOverrides();

  EXPECT_EQ(p.respawnMarkerName, "Death Respawn Marker");
  EXPECT_EQ(p.respawnScene, "CV_Entrance_Cutscene");
  EXPECT_EQ(static_cast<int>(p.mapZone), 50);
  EXPECT_FALSE(p.atBench);
  EXPECT_EQ(p.respawnType, 0);
  EXPECT_TRUE(p.respawnFacingRight);
  EXPECT_TRUE(p.hazardRespawnFacingRight);
  EXPECT_EQ(p.MPReserveMax, 99);
  EXPECT_EQ(p.maxHealthBase, 9);
  // The base goes to 9 but the maximum stays at 5, so the two fields differ right after the
  // overrides.
  EXPECT_EQ(p.maxHealth, 5);
  EXPECT_EQ(p.nailDamage, 21);
  EXPECT_EQ(p.nailSmithUpgrades, 4);
  EXPECT_EQ(p.shadeQuakeLevel, 2);
  EXPECT_EQ(p.charmSlots, 11);
  EXPECT_EQ(p.zavirChildLevel, 4);
  EXPECT_TRUE(p.hasLantern);
  EXPECT_TRUE(p.bossRushMode);
  EXPECT_TRUE(p.seenDoor4Finale);
  EXPECT_EQ(p.greyPrinceDefeats, 1);
  EXPECT_TRUE(p.equippedCharm_36);
  EXPECT_EQ(std::count(p.equippedCharms.begin(), p.equippedCharms.end(), 36), 1);
  EXPECT_EQ(p.charmCost_36, 0);

  for (const BossSequenceDoor::Completion* door : {&p.bossDoorStateTier1, &p.bossDoorStateTier2, &p.bossDoorStateTier3,
                                                   &p.bossDoorStateTier4, &p.bossDoorStateTier5}) {
    EXPECT_TRUE(door->unlocked);
  }
  EXPECT_TRUE(p.bossDoorStateTier3.completed);
  EXPECT_FALSE(p.bossDoorStateTier2.completed);

  EXPECT_TRUE(p.statueStateVuzu.hasBeenSeen);
  EXPECT_TRUE(p.statueStateVuzu.isUnlocked);
  EXPECT_TRUE(p.statueStateVuzu.completedTier2);
  EXPECT_FALSE(p.statueStateVuzu.completedTier1);
  EXPECT_TRUE(p.statueStateGruzMother.isUnlocked);
  EXPECT_TRUE(p.statueStateRadiance.hasBeenSeen);  // its new-game value
  EXPECT_FALSE(p.statueStateRadiance.isUnlocked);

  for (int n = 1; n <= 40; ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(p.GetBool("gotCharm_" + std::to_string(n)));
    EXPECT_FALSE(p.GetBool("newCharm_" + std::to_string(n)));
  }
  p.CountCharms();
  EXPECT_EQ(p.charmsOwned, 39);  // charm 36 counts by its state, still 0
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PlayerDataRulesTest, AllPowerupsLeaveCharms36And40) {
  // Spell levels are raised to at least 1 and not lowered: the two left at their new-game value
  // become 1, while this one keeps its 2.
  pd().screamLevel = 2;
  pd().GetAllPowerups();
  EXPECT_TRUE(pd().gotCharm_1);
  EXPECT_TRUE(pd().gotCharm_35);
  EXPECT_FALSE(pd().gotCharm_36);
  EXPECT_TRUE(pd().gotCharm_37);
  EXPECT_TRUE(pd().gotCharm_39);
  EXPECT_FALSE(pd().gotCharm_40);
  EXPECT_TRUE(pd().canWallJump);
  EXPECT_TRUE(pd().hasWhiteKey);
  EXPECT_EQ(pd().fireballLevel, 1);
  EXPECT_EQ(pd().quakeLevel, 1);
  EXPECT_EQ(pd().screamLevel, 2);
  EXPECT_EQ(pd().charmSlots, 11);
}

TEST_F(PlayerDataRulesTest, TestingCheatsThroughTheGameManager) {
  GameManager* gm = &engine::SceneObject::Create("_GameManager").AddComponent<GameManager>();
  // The starting values tell adding from setting: 1 key becomes 4, so 3 are added, and geo close
  // to its limit stops at 9999999.
  pd().geo = 9990000;
  pd().simpleKeys = 1;
  gm->ActivateTestingCheats();
  EXPECT_EQ(pd().geo, 9999999);
  EXPECT_EQ(pd().ore, 6);
  EXPECT_EQ(pd().simpleKeys, 4);
  EXPECT_EQ(pd().rancidEggs, 3);
  EXPECT_EQ(pd().dreamOrbs, 9999);
  EXPECT_TRUE(pd().openedStagNest);
  EXPECT_TRUE(pd().openedHiddenStation);
  EXPECT_TRUE(pd().openedTownBuilding);
}

}  // namespace

namespace {

// The marker overloads read the facing from the component and the name or position from the object
// it sits on, so the object's own name becomes the respawn marker name.
TEST_F(PlayerDataRulesTest, RespawnMarkersGiveTheirNamePositionAndFacing) {
  engine::SceneObject& bench = engine::SceneObject::Create("RestBench");
  RespawnMarker& marker = bench.AddComponent<RespawnMarker>();
  marker.respawnFacingRight = true;
  pd().SetBenchRespawn(marker, "Town", 1);
  EXPECT_EQ(pd().respawnMarkerName, "RestBench");
  EXPECT_EQ(pd().respawnScene, "Town");
  EXPECT_EQ(pd().respawnType, 1);
  EXPECT_TRUE(pd().respawnFacingRight);

  engine::SceneObject& spikes = engine::SceneObject::Create("Hazard Respawn");
  spikes.Transform().SetPosition({12.5f, -3, 0});
  HazardRespawnMarker& hazard = spikes.AddComponent<HazardRespawnMarker>();
  pd().SetHazardRespawn(hazard);
  EXPECT_EQ(pd().hazardRespawnLocation, engine::Vec3(12.5f, -3, 0));
  EXPECT_FALSE(pd().hazardRespawnFacingRight);
}

}  // namespace
