/*
 * Checks how a record comes into being and returns to its starting state: by construction, through
 * the shared instance, by Reset and by SetupNewPlayerData. The tests on plain local records
 * compare fields with the new-game values or with a newly built record. Those on the shared one go
 * through PlayerData::instance, whose form without an argument creates the record when there is
 * none and whose form with a pointer replaces or drops it. Since that record outlives a single
 * test, the fixture drops it before and after each one.
 */
#include "persistence/PlayerData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Json.h"

namespace {

class PlayerDataLifecycleTest : public ::testing::Test {
 protected:
  // Dropping the record beforehand keeps one left by an earlier test from being picked up, and
  // dropping it afterwards leaves none behind for the next.
  void SetUp() override { PlayerData::instance(nullptr); }
  void TearDown() override { PlayerData::instance(nullptr); }
};

TEST_F(PlayerDataLifecycleTest, NewRecordHoldsNewGameValues) {
  // A local record is built directly, so this checks the constructor's values without creating or
  // touching the shared one.
  const PlayerData pd;
  EXPECT_EQ(pd.health, 5);
  EXPECT_EQ(pd.maxHealth, 5);
  EXPECT_EQ(pd.maxHealthBase, 5);
  EXPECT_EQ(pd.maxHealthCap, 9);
  EXPECT_EQ(pd.prevHealth, 5);
  EXPECT_EQ(pd.blockerHits, 4);
  EXPECT_EQ(pd.maxMP, 99);
  EXPECT_EQ(pd.MPReserveCap, 99);
  EXPECT_EQ(pd.focusMP_amount, 33);
  EXPECT_EQ(pd.nailDamage, 5);
  EXPECT_EQ(pd.charmSlots, 3);
  EXPECT_EQ(pd.geo, 0);
  EXPECT_EQ(pd.respawnScene, "Tutorial_01");
  EXPECT_EQ(pd.respawnMarkerName, "Death Respawn Marker");
  EXPECT_EQ(pd.mapZone, GlobalEnums::MapZone::KINGS_PASS);
  EXPECT_EQ(pd.shadeScene, "None");
  EXPECT_EQ(pd.shadePositionX, -999.0f);
  EXPECT_EQ(pd.shadePositionY, -999.0f);
  EXPECT_EQ(pd.stagPosition, -1);
  EXPECT_EQ(pd.vuzuPrecept, 1);
  EXPECT_TRUE(pd.xunFailedConvo2);
  EXPECT_TRUE(pd.openedTown);
  EXPECT_EQ(pd.dreamReturnScene, "Dream_NailCollection");
  EXPECT_EQ(pd.version, "1.5.12620");

  EXPECT_TRUE(pd.killedCrawler);
  EXPECT_EQ(pd.killsCrawler, 0);
  EXPECT_EQ(pd.killsBuzzer, 45);
  EXPECT_EQ(pd.spareMarkers_r, 6);
  EXPECT_EQ(pd.flamesRequired, 3);
  EXPECT_EQ(pd.zavirChildLevel, 1);
  EXPECT_TRUE(pd.isFirstGame);
  EXPECT_TRUE(pd.mapRidozevir);
  EXPECT_TRUE(pd.cityLift2);
  EXPECT_TRUE(pd.unlockedNewBossStatue);
  EXPECT_EQ(pd.bossStatueTargetLevel, -1);
  EXPECT_EQ(pd.godseekerWaterwaysSeenState, -1);
  EXPECT_EQ(pd.bossDoorEntranceTextSeen, -1);
  EXPECT_EQ(pd.currentBossStatueCompletionKey, "");
  EXPECT_EQ(pd.bossReturnEntryGate, "");
  EXPECT_EQ(pd.hazardRespawnLocation, engine::Vec3(0, 0, 0));
}

TEST_F(PlayerDataLifecycleTest, ScenesMappedStartsWithItsFixedScenes) {
  const PlayerData pd;
  // A wrong size must end the test, because fixed positions up to 80 are read below. With 83
  // names, back() is position 82.
  ASSERT_EQ(pd.scenesMapped.size(), 83u);
  EXPECT_EQ(pd.scenesMapped.front(), "Cinematic_Stag_travel");
  EXPECT_EQ(pd.scenesMapped[1], "Room_Town_Stag_Station");
  EXPECT_EQ(pd.scenesMapped[57], "Dream_Nailcollection");  // lower-case c, unlike dreamReturnScene
  EXPECT_EQ(pd.scenesMapped[80], "PermaDeath");
  EXPECT_EQ(pd.scenesMapped.back(), "Zodivove_East_17");
  // Goes through pointers so that the record's own lists are examined rather than copies. These
  // start empty, in contrast to scenesMapped.
  for (const auto* list : {&pd.scenesVisited, &pd.scenesEncounteredBench, &pd.scenesGrubRescued, &pd.scenesFlameCollected,
                           &pd.scenesEncounteredCocoon, &pd.scenesEncounteredDreamPlant, &pd.scenesEncounteredDreamPlantC,
                           &pd.playerStory, &pd.unlockedBossScenes}) {
    EXPECT_TRUE(list->empty());
  }
}

TEST_F(PlayerDataLifecycleTest, NestedRecordsStartNeutral) {
  const PlayerData pd;
  for (const auto* door : {&pd.bossDoorStateTier1, &pd.bossDoorStateTier2, &pd.bossDoorStateTier3, &pd.bossDoorStateTier4,
                           &pd.bossDoorStateTier5}) {
    EXPECT_EQ(*door, BossSequenceDoor::Completion::None());
  }
  // Radiance differs from the neutral state: it starts as seen though not unlocked, so it can't be
  // compared with None() like the two statues below.
  EXPECT_TRUE(pd.statueStateRadiance.hasBeenSeen);
  EXPECT_FALSE(pd.statueStateRadiance.isUnlocked);
  EXPECT_EQ(pd.statueStateGruzMother, BossStatue::Completion::None());
  EXPECT_EQ(pd.statueStateMantisLordsExtra, BossStatue::Completion::None());
  EXPECT_EQ(pd.currentBossSequence, BossSequenceController::BossSequenceData{});
}

TEST_F(PlayerDataLifecycleTest, InstanceIsMadeOnFirstReadAndKept) {
  PlayerData& first = PlayerData::instance();
  EXPECT_EQ(first.health, 5);
  EXPECT_EQ(first.respawnScene, "Tutorial_01");
  // The changed value proves that the second read returns the kept record and not a new one with
  // geo 0.
  first.geo = 120;
  PlayerData& second = PlayerData::instance();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second.geo, 120);
}

// The installed record is used itself, not copied, as the equal addresses show. Passing null drops
// it, and the next read makes a new one with geo back at 0.
TEST_F(PlayerDataLifecycleTest, InstanceSetterInstallsARecord) {
  auto loaded = std::make_shared<PlayerData>();
  loaded->geo = 777;
  PlayerData::instance(loaded);
  EXPECT_EQ(&PlayerData::instance(), loaded.get());
  EXPECT_EQ(PlayerData::instance().geo, 777);
  PlayerData::instance(nullptr);
  // The test still holds loaded, so its memory can't be reused for the new record and the two
  // addresses must differ.
  EXPECT_NE(&PlayerData::instance(), loaded.get());
  EXPECT_EQ(PlayerData::instance().geo, 0);
}

TEST_F(PlayerDataLifecycleTest, StaticTweaksStartAtTheirValues) {
  // These belong to the class, not to a record, so a change made by one test would be seen by
  // those that run later.
  EXPECT_EQ(PlayerData::VOTW_dmgCap, 0);
  EXPECT_EQ(PlayerData::VOTW_geoMul, 1);
}

// Reset leaves some fields as they are. Each one here first gets a value other than its new-game
// value, for example profileID 3 instead of 0, because otherwise a Reset that rewrote it would go
// unnoticed.
TEST_F(PlayerDataLifecycleTest, ResetKeepsTheTwelveMarkedFields) {
  PlayerData pd;
  pd.profileID = 3;
  pd.queenConvo_zavir1 = true;
  pd.queenConvo_zavir2 = true;
  pd.lastNewJournalDataField = "killsBuzzer";
  pd.openedPalaceGrounds = true;
  pd.environmentTypeDefault = 4;
  pd.openedMageDoor = true;
  pd.dizaCharmConvo = true;
  pd.dizaFinalConvo = true;
  pd.playerStoryOutput = "a,b";
  pd.newDatTraitorLord = true;
  pd.Reset();
  EXPECT_EQ(pd.profileID, 3);
  EXPECT_TRUE(pd.queenConvo_zavir1);
  EXPECT_TRUE(pd.queenConvo_zavir2);
  EXPECT_EQ(pd.lastNewJournalDataField, "killsBuzzer");
  EXPECT_TRUE(pd.openedPalaceGrounds);
  EXPECT_EQ(pd.environmentTypeDefault, 4);
  EXPECT_TRUE(pd.openedMageDoor);
  EXPECT_TRUE(pd.dizaCharmConvo);
  EXPECT_TRUE(pd.dizaFinalConvo);
  EXPECT_EQ(pd.playerStoryOutput, "a,b");
  EXPECT_TRUE(pd.newDatTraitorLord);
}

// The counterpart of the test above: fields of many kinds are moved off their starting values and
// must come back, for example charmCost_40 from 9 to 2.
TEST_F(PlayerDataLifecycleTest, ResetRewritesEverythingElse) {
  PlayerData pd;
  pd.health = 1;
  pd.geo = 500;
  pd.mapZone = GlobalEnums::MapZone::CITY;
  pd.respawnScene = "Town";
  pd.hazardRespawnLocation = engine::Vec3(4, 5, 6);
  pd.killedCrawler = false;
  pd.killsBuzzer = 3;
  pd.newCharm_1 = false;
  pd.charmCost_40 = 9;
  pd.gotCharm_40 = true;
  pd.openedPalaceGrounds = false;
  pd.equippedCharms = {3, 7};
  // Replaces the 83 fixed names with a single one. The size check after Reset then shows that the
  // list is rebuilt and not merely added to, which would give 84.
  pd.scenesMapped = {"Only_This"};
  pd.scenesVisited = {"Town"};
  pd.placedMarkers_b = {engine::Vec3(1, 2, 0)};
  // Changes a flag and a list inside the nested record, since both have to go back for it to equal
  // None() again.
  pd.bossDoorStateTier2.completed = true;
  pd.bossDoorStateTier2.viewedBossSceneCompletions = {"Boss_Room_A"};
  pd.statueStateRadiance.hasBeenSeen = false;
  pd.statueStateNosk.isUnlocked = true;
  pd.currentBossSequence.timer = 12.5f;
  pd.currentBossSequence.bossSequenceName = "Tier1";
  pd.Reset();
  EXPECT_EQ(pd.health, 5);
  EXPECT_EQ(pd.geo, 0);
  EXPECT_EQ(pd.mapZone, GlobalEnums::MapZone::KINGS_PASS);
  EXPECT_EQ(pd.respawnScene, "Tutorial_01");
  EXPECT_EQ(pd.hazardRespawnLocation, engine::Vec3(0, 0, 0));
  EXPECT_TRUE(pd.killedCrawler);
  EXPECT_EQ(pd.killsBuzzer, 45);
  EXPECT_TRUE(pd.newCharm_1);
  EXPECT_EQ(pd.charmCost_40, 2);
  EXPECT_FALSE(pd.gotCharm_40);
  EXPECT_TRUE(pd.equippedCharms.empty());
  ASSERT_EQ(pd.scenesMapped.size(), 83u);
  EXPECT_EQ(pd.scenesMapped.front(), "Cinematic_Stag_travel");
  EXPECT_TRUE(pd.scenesVisited.empty());
  EXPECT_TRUE(pd.placedMarkers_b.empty());
  EXPECT_EQ(pd.bossDoorStateTier2, BossSequenceDoor::Completion::None());
  EXPECT_TRUE(pd.statueStateRadiance.hasBeenSeen);
  EXPECT_FALSE(pd.statueStateNosk.isUnlocked);
  EXPECT_EQ(pd.currentBossSequence, BossSequenceController::BossSequenceData{});
}

TEST_F(PlayerDataLifecycleTest, ResetAppliesToTheSharedRecord) {
  PlayerData& shared = PlayerData::instance();
  shared.profileID = 3;
  shared.health = 2;
  shared.Reset();
  // Reset works in place, so references taken earlier still refer to the shared record afterwards.
  EXPECT_EQ(&PlayerData::instance(), &shared);
  EXPECT_EQ(shared.profileID, 3);
  EXPECT_EQ(shared.health, 5);
}

TEST_F(PlayerDataLifecycleTest, SetupOnAUsedRecordSavesLikeAFreshOne) {
  PlayerData used;
  used.geo = 40;
  used.maxHealth = 9;
  used.scenesVisited = {"Crossroads_01"};
  used.bossDoorStateTier5.unlocked = true;
  used.statueStateXero.completedTier2 = true;
  used.SetupNewPlayerData();
  // Comparing the written text covers whatever Json::Write puts out without naming each field.
  // None of the fields that Reset is shown to keep is changed here, so this test says nothing
  // about how SetupNewPlayerData treats them.
  EXPECT_EQ(engine::Json::Write(used), engine::Json::Write(PlayerData()));
}

}  // namespace
