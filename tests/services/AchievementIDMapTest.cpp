/*
 * Tests the map from the game's achievement keys to a console service's numeric ids, both loaded
 * from JSON and filled in code. Load writes the asset file into the data folder that Config chose
 * and fetches it through the asset system, so reading and lookup are tested together. The other
 * tests assign pairs directly, to reach repeated keys and the display names.
 */
#include "services/AchievementIDMap.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/Files.h"
#include "engine/scene/Assets.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Files;
using engine::LogLevel;

class AchievementIDMapTest : public testsupport::EngineTest {
 protected:
  engine::EngineConfig Config() override {
    engine::EngineConfig config = EngineTest::Config();
    // Must be the folder that Load writes under, or the asset system would not find the file.
    config.dataFolder = Files::Combine(PersistentFolder(), "data");
    return config;
  }

  // The asset as the console back-ends load it, from the given JSON text.
  AchievementIDMap* Load(const std::string& json) {
    const std::string resources = Files::Combine({PersistentFolder(), "data", "resources"});
    // The checks here are EXPECT because ASSERT returns without a value and cannot be used in a
    // function that returns a pointer.
    EXPECT_TRUE(Files::CreateFolder(resources));
    EXPECT_TRUE(Files::WriteAllText(Files::Combine(resources, "XB1AchievementMap.json"), json));
    return engine::Assets::Resource<AchievementIDMap>("XB1AchievementMap");
  }
};

TEST_F(AchievementIDMapTest, TheLoadedMapAnswersServiceIdsAndPairs) {
  AchievementIDMap* map = Load(R"({"pairs":[
      {"internalId":"MAP","serviceId":0,"useCustomEvent":false,"customEvent":{"statName":""}},
      {"internalId":"HUNTER_1","serviceId":12,"useCustomEvent":true,"customEvent":{"statName":"EntriesDone"}}]})");
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->Count(), 2);
  // The optional separates an id of 0 from an unknown key, which a plain number could not do.
  EXPECT_EQ(map->GetServiceIdForInternalId("MAP"), std::optional<int32_t>(0)) << "id 0 is a value";
  EXPECT_EQ(map->GetServiceIdForInternalId("HUNTER_1"), std::optional<int32_t>(12));
  EXPECT_EQ(map->GetServiceIdForInternalId("hunter_1"), std::nullopt) << "keys compare exactly";
  EXPECT_EQ(map->GetServiceIdForInternalId(""), std::nullopt);

  AchievementIDMap::AchievementIDPair pair;
  ASSERT_TRUE(map->TryGetAchievementInformation("HUNTER_1", pair));
  EXPECT_EQ(pair.InternalId(), "HUNTER_1");
  EXPECT_EQ(pair.ServiceId(), 12);
  EXPECT_TRUE(pair.UseCustomEvent());
  EXPECT_EQ(pair.GetCustomEvent().statName, "EntriesDone");
  EXPECT_FALSE(map->TryGetAchievementInformation("ZAVIR", pair));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AchievementIDMapTest, AMapWithoutPairsKnowsNoKey) {
  // A file without the array still loads as an asset; it has to behave like a map that was just
  // constructed.
  AchievementIDMap* missingArray = Load("{}");
  ASSERT_NE(missingArray, nullptr);
  AchievementIDMap emptyArray;
  for (AchievementIDMap* map : {missingArray, &emptyArray}) {
    EXPECT_EQ(map->Count(), 0);
    EXPECT_EQ(map->GetServiceIdForInternalId("MAP"), std::nullopt);
    AchievementIDMap::AchievementIDPair pair;
    EXPECT_FALSE(map->TryGetAchievementInformation("MAP", pair));
    // With no pairs even index 0 is out of range, and it gives an empty name.
    EXPECT_EQ(map->GetElementName(0), "");
  }
}

TEST_F(AchievementIDMapTest, ARepeatedIdKeepsItsFirstEntryWithAnError) {
  AchievementIDMap map;
  map.name = "XB1AchievementMap";
  // MAP stands first with id 7 and again with 9. No load step runs here, so the first lookup has
  // to work from the pairs as assigned.
  map.pairs = {{"MAP", 7, false, {}}, {"MAP", 9, true, {"Maps"}}, {"ZAVIR", 3, false, {}}};
  EXPECT_EQ(map.GetServiceIdForInternalId("MAP"), std::optional<int32_t>(7));
  EXPECT_EQ(map.GetServiceIdForInternalId("ZAVIR"), std::optional<int32_t>(3)) << "later pairs are still read";
  AchievementIDMap::AchievementIDPair pair;
  ASSERT_TRUE(map.TryGetAchievementInformation("MAP", pair));
  EXPECT_EQ(pair.ServiceId(), 7);
  EXPECT_FALSE(pair.UseCustomEvent());
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Achievement id map XB1AchievementMap lists the id 'MAP' more than once; the first entry is used."));
  // The count includes the repeated pair, although no lookup can reach it.
  EXPECT_EQ(map.Count(), 3) << "the pairs themselves stay as authored";
}

TEST_F(AchievementIDMapTest, ElementNamesShowIdKeyAndStatistic) {
  AchievementIDMap map;
  // The statistic is shown only when the custom event is used, so "Ignored" must not appear. In
  // the third pair an empty statistic still leaves the separator at the end of the name.
  map.pairs = {{"MAP", 7, false, {"Ignored"}}, {"MAP", 7, true, {"Maps"}}, {"ZAVIR", -2, true, {""}}};
  const struct {
    int index;
    const char* name;
  } cases[] = {{0, "7 : MAP"}, {1, "7 : MAP - Maps"}, {2, "-2 : ZAVIR - "}, {3, ""}, {-1, ""}};
  for (const auto& c : cases) EXPECT_EQ(map.GetElementName(c.index), c.name) << c.index;
}

}  // namespace
