#include "flow/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/reflect/Field.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "flow/SceneManager.h"
#include "persistence/AchievementsList.h"
#include "persistence/GameSettings.h"
#include "tests/flow/GameManagerFixture.h"

namespace {

using engine::LogLevel;
using flowtest::GameManagerTest;

// Every key the game manager's checks can award, plus the content pack's own.
const char* const kKeys[] = {
    "CHARMED", "ENCHANTED", "BLESSED", "GRUBFRIEND", "METAMORPHOSIS", "STAG_STATION_HALF", "MAP", "HUNTER_1",
    "HUNTER_2", "BANISHMENT", "SOULFUL", "WORLDSOUL", "PROTECTED", "MASKED", "ATTUNEMENT", "AWAKENING", "ASCENSION",
    "RUZORE_1", "RUZORE_2", "SOUL_MASTER_DEFEAT", "DREAM_SOUL_MASTER_DEFEAT", "BROKEN_VESSEL", "DREAM_BROKEN_VESSEL",
    "DUNG_DEFENDER", "DREAM_FO", "MANTIS_LORDS", "COLLECTOR", "TRAITOR_LORD", "WHITE_DEFENDER", "GREY_PRINCE", "BEAST",
    "WATCHER", "TEACHER", "COLOSSEUM_1", "COLOSSEUM_2", "COLOSSEUM_3", "ZAVIR", "NIGHTMARE_ZAVIR", "NAILSMITH_KILL",
    "NAILSMITH_SPARE", "REVEREVU3"};

class GameManagerAchievementsTest : public GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    std::vector<Achievement> entries;
    for (const char* key : kKeys) {
      Achievement entry;
      entry.key = key;
      entries.push_back(entry);
    }
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("AchievementsList");
    ASSERT_NE(type, nullptr);
    const engine::Field* field = type->FindField("achievements");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->WriteFrom(&list, &entries));
    manager = &MakeManager();
    manager->achievementHandler->achievementsList = engine::Ref<AchievementsList>(&list);
    manager->gameSettings->showNativeAchievementPopups = 1;
    manager->achievementHandler->AwardAchievementEvent.Add([this](std::string key) { awarded.push_back(key); });
    Frames(1);
  }

  std::vector<std::string> AwardedNow() {
    std::vector<std::string> out = std::move(awarded);
    awarded.clear();
    return out;
  }

  AchievementsList list;
  GameManager* manager = nullptr;
  std::vector<std::string> awarded;
};

TEST_F(GameManagerAchievementsTest, AnAchievementIsAwardedOnce) {
  manager->AwardAchievement("CHARMED");
  manager->AwardAchievement("CHARMED");
  EXPECT_EQ(AwardedNow(), std::vector<std::string>{"CHARMED"});
  EXPECT_TRUE(manager->IsAchievementAwarded("CHARMED"));
  EXPECT_FALSE(manager->IsAchievementAwarded("ENCHANTED"));
  manager->AwardAchievement("NOT_IN_THE_LIST");
  EXPECT_TRUE(AwardedNow().empty());
  EXPECT_FALSE(manager->IsAchievementAwarded("NOT_IN_THE_LIST"));
}

TEST_F(GameManagerAchievementsTest, QueuedKeysAreAwardedTogetherOnceEach) {
  manager->QueueAchievement("ZAVIR");
  manager->QueueAchievement("BEAST");
  manager->QueueAchievement("ZAVIR");
  EXPECT_TRUE(AwardedNow().empty());
  manager->AwardQueuedAchievements();
  EXPECT_EQ(AwardedNow(), (std::vector<std::string>{"ZAVIR", "BEAST"}));
  manager->AwardQueuedAchievements();
  EXPECT_TRUE(AwardedNow().empty());
}

TEST_F(GameManagerAchievementsTest, TheContentPacksZoneAllowsOnlyItsOwnKeys) {
  auto& settings = engine::SceneObject::Create("_SceneManager").AddComponent<SceneManager>();
  settings.mapZone = GlobalEnums::MapZone::CORVESSA;
  manager->sm = engine::Ref<SceneManager>(&settings);
  manager->AwardAchievement("HUNTER_1");
  manager->AwardAchievement("REVEREVU3");
  EXPECT_EQ(AwardedNow(), std::vector<std::string>{"REVEREVU3"});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Achievement <b>HUNTER_1</b> can not be awarded in map zone <b>CORVESSA</b>"));
}

struct ThresholdCase {
  int grubs;
  int stations;
  std::vector<std::string> expected;
};

TEST_F(GameManagerAchievementsTest, GrubAndStationThresholds) {
  const ThresholdCase cases[] = {
      {22, 3, {}},
      {23, 4, {"GRUBFRIEND", "STAG_STATION_HALF"}},
      {46, 4, {"METAMORPHOSIS"}},  // the others were awarded by the row before
  };
  for (const ThresholdCase& c : cases) {
    SCOPED_TRACE(c.grubs);
    PlayerData::instance().grubsCollected = c.grubs;
    PlayerData::instance().stationsOpened = c.stations;
    manager->CheckGrubAchievements();
    manager->CheckStagStationAchievements();
    EXPECT_EQ(AwardedNow(), c.expected);
  }
}

TEST_F(GameManagerAchievementsTest, TheMapNeedsAllThirteenMaps) {
  bool PlayerData::*const maps[] = {
      &PlayerData::mapCrossroads, &PlayerData::mapDuzizuvar,   &PlayerData::mapFogCanyon, &PlayerData::mapRoyalGardens,
      &PlayerData::mapFungalWastes, &PlayerData::mapCity,      &PlayerData::mapWaterways, &PlayerData::mapMines,
      &PlayerData::mapZodivove,   &PlayerData::mapCliffs,      &PlayerData::mapOutskirts, &PlayerData::mapRestingGrounds,
      &PlayerData::mapAbyss};
  PlayerData& data = PlayerData::instance();
  for (bool PlayerData::*map : maps) data.*map = true;
  for (bool PlayerData::*missing : maps) {
    data.*missing = false;
    manager->CheckMapAchievement();
    EXPECT_TRUE(AwardedNow().empty());
    data.*missing = true;
  }
  manager->CheckMapAchievement();
  EXPECT_EQ(AwardedNow(), std::vector<std::string>{"MAP"});
}

TEST_F(GameManagerAchievementsTest, TheFullCheckAwardsInOrderAndRepairsTheSave) {
  PlayerData& data = PlayerData::instance();
  data.killedHunterMark = true;
  data.MPReserveMax = 33;
  data.maxHealthBase = 9;
  data.mothDeparted = true;
  data.killedZavir = true;
  data.destroyedNightmareLantern = true;
  data.nailsmithConvoArt = true;
  data.hasTramPass = true;
  data.hasDreamGate = false;
  manager->CheckAllAchievements();
  EXPECT_EQ(AwardedNow(), (std::vector<std::string>{"HUNTER_2", "SOULFUL", "PROTECTED", "MASKED", "ASCENSION", "ZAVIR",
                                                    "BANISHMENT", "NAILSMITH_SPARE"}));
  EXPECT_TRUE(data.hasDreamGate);
  EXPECT_TRUE(manager->GetIsSceneVisited("Zodivove_26_b"));
  EXPECT_FALSE(manager->GetIsSceneVisited("Crossroads_04_b"));

  data.awardAllAchievements = true;
  manager->CheckAllAchievements();
  const std::vector<std::string> rest = AwardedNow();
  EXPECT_EQ(rest.size(), std::size(kKeys) - 8) << "every key not yet unlocked, once";
  EXPECT_EQ(std::count(rest.begin(), rest.end(), "ZAVIR"), 0);
}

// A platform that keeps saves from firing achievements.
class NoFiringPlatform : public flowtest::EngagementPlatform {
 public:
  bool IsFiringAchievementsFromSavesAllowed() const override { return false; }
};

TEST_F(GameManagerAchievementsTest, TheFullCheckDoesNothingWhenThePlatformForbidsIt) {
  auto& refusing = engine::SceneObject::Create("Refusing Platform").AddComponent<NoFiringPlatform>();
  ASSERT_EQ(Platform::Current(), &refusing);
  PlayerData& data = PlayerData::instance();
  data.grubsCollected = 46;
  data.mothDeparted = true;
  data.hasDreamGate = false;
  data.slyRescued = true;
  manager->CheckAllAchievements();
  EXPECT_TRUE(AwardedNow().empty());
  EXPECT_FALSE(data.hasDreamGate);
  EXPECT_FALSE(manager->GetIsSceneVisited("Crossroads_04_b"));
}

TEST_F(GameManagerAchievementsTest, StatusRecordsLiveInTheRoamingStore) {
  EXPECT_EQ(manager->GetStatusRecordInt("RecPermadeathMode"), 0);
  manager->EnablePermadeathMode();
  manager->SetStatusRecordInt("RecBossRushMode", 1);
  EXPECT_EQ(platform->RoamingSharedData().GetInt("RecPermadeathMode", 0), 1);
  manager->ResetStatusRecords();
  EXPECT_EQ(manager->GetStatusRecordInt("RecPermadeathMode"), 0);
  EXPECT_EQ(manager->GetStatusRecordInt("RecBossRushMode"), 1) << "the boss-rush record survives a reset";
}

}  // namespace
