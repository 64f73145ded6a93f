/*
 * Checks the settings records that are read as data: which fields reflection serialises and in
 * what order, how JSON fills and writes them, and what their lookup methods return. Tests that
 * create the records run inside an engine fixture, while those that only look up a TypeInfo by
 * name use plain tests. The field lists are spelled out in full, so a serialised field that is
 * renamed, added or moved shows up as a difference.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/reflect/Field.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Assets.h"

#include "persistence/AchievementsList.h"
#include "persistence/GameConfig.h"
#include "persistence/GameVersionData.h"
#include "persistence/SaveConfig.h"
#include "tests/support/TestWorld.h"

namespace {

// The settings assets are engine objects: they live inside an engine run.
class SettingsAssetTest : public testsupport::EngineTest {};

// Keeps the order in which the type lists its fields and leaves out those not serialised, so
// comparing the result checks count, spelling and order together.
std::vector<std::string> SerialisedFieldNames(const engine::TypeInfo& type) {
  std::vector<std::string> names;
  for (const engine::Field& f : type.Fields()) {
    if (f.IsSerialised()) names.emplace_back(f.Name());
  }
  return names;
}

TEST(GameConfigTest, NineteenFlagsInOrder) {
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("GameConfig");
  ASSERT_NE(type, nullptr);
  const std::vector<std::string> expected = {"showTargetSceneNamesOnGates",
                                             "enableDebugButtons",
                                             "enableCheats",
                                             "disableSaveGame",
                                             "useSaveEncryption",
                                             "steamEnabled",
                                             "galaxyEnabled",
                                             "clearRecordsOnStart",
                                             "unlockPermadeathMode",
                                             "unlockBossRushMode",
                                             "clearPreferredLanguageSetting",
                                             "unlockAllMenuStyles",
                                             "hideExtrasMenu",
                                             "hideKeyboardMenu",
                                             "hideLanguageOption",
                                             "nativeAchievementsSettingAlwaysOn",
                                             "hideVsyncSetting",
                                             "enableTFRSetting",
                                             "hideMonitorSetting"};
  EXPECT_EQ(SerialisedFieldNames(*type), expected);
  // This loop does not filter by IsSerialised, so an extra field of another type fails even when
  // the list above does not show it.
  for (const engine::Field& f : type->Fields()) EXPECT_EQ(f.TypeName(), "Boolean") << f.Name();
}

// The JSON names two flags; one it leaves out must stay false.
TEST_F(SettingsAssetTest, GameConfigReadsItsFlagsFromData) {
  GameConfig config;
  ASSERT_TRUE(engine::Json::Read(R"({"useSaveEncryption":true,"disableSaveGame":true})", config));
  EXPECT_TRUE(config.useSaveEncryption);
  EXPECT_TRUE(config.disableSaveGame);
  EXPECT_FALSE(config.enableCheats);
}

// A data folder holding one settings file, as a build's data would.
class SettingsAssetFileTest : public testsupport::EngineTest {
 protected:
  engine::EngineConfig Config() override {
    engine::EngineConfig config = EngineTest::Config();
    config.dataFolder = PersistentFolder() + "/data";
    // The folder has to exist first, since an output stream creates a file but not its parent
    // folders.
    std::filesystem::create_directories(config.dataFolder + "/assets");
    std::ofstream(config.dataFolder + "/assets/GameConfig.json")
        << R"({"useSaveEncryption":true,"hideExtrasMenu":true})";
    return config;
  }
};

TEST_F(SettingsAssetFileTest, GameConfigLoadsFromTheBuildsData) {
  GameConfig* config = engine::Assets::Load<GameConfig>("assets/GameConfig.json");
  ASSERT_NE(config, nullptr);
  EXPECT_TRUE(config->useSaveEncryption);
  EXPECT_TRUE(config->hideExtrasMenu);
  EXPECT_FALSE(config->disableSaveGame);
  // The caller gets a shared pointer value, not a copy of its own: a change made through one load
  // is seen through the other.
  EXPECT_EQ(engine::Assets::Load<GameConfig>("assets/GameConfig.json"), config);  // one asset per path
}

TEST_F(SettingsAssetTest, VersionStringJoinsAllFourNumbers) {
  struct Case {
    GameVersion version;
    const char* text;
  };
  // The last part is printed even when it is zero, and parts are neither padded nor cut: {2, 10,
  // 3, 41} gives 2.10.3.41.
  const Case cases[] = {
      {{1, 5, 12620, 0}, "1.5.12620.0"},
      {{0, 0, 0, 0}, "0.0.0.0"},
      {{2, 10, 3, 41}, "2.10.3.41"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    GameVersionData data;
    data.gameVersion = c.version;
    EXPECT_EQ(data.GetGameVersionString(), c.text);
  }
}

TEST_F(SettingsAssetTest, VersionJsonNestsTheFourNumbers) {
  GameVersionData data;
  data.gameVersion = {1, 5, 12620, 0};
  // This text is a field of its own, not derived from the four numbers: it is written with three
  // parts although the package number is there.
  data.version = "1.5.12620";
  // Comparing the whole text also fixes the key order and the absence of spaces.
  EXPECT_EQ(engine::Json::Write(data),
            R"({"gameVersion":{"major":1,"minor":5,"revision":12620,"package":0},"version":"1.5.12620"})");
}

TEST(SaveConfigTest, SaveSetThenThreePlayerDataRecords) {
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("SaveConfig");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(SerialisedFieldNames(*type),
            (std::vector<std::string>{"saveToUse", "defaultPlayerData", "testPlayerData", "fullPlayerData"}));
  // Pins the number behind the member, so a new member that shifts Full is noticed.
  EXPECT_EQ(int(SaveConfig::SaveSet::Full), 2);
}

// Loads four entries that cover the edge cases: a key used twice, an empty key, and a type of -1
// without a localizedText. A failed ASSERT in SetUp keeps the test body from running on a
// half-filled list.
class AchievementsListTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine::Json::Read(R"({"achievements":[)"
                                   R"({"key":"HUNTER","type":0,"localizedText":"first"},)"
                                   R"({"key":"","type":1,"localizedText":"blank"},)"
                                   R"({"key":"HUNTER","type":1,"localizedText":"second"},)"
                                   R"({"key":"SECRET","type":-1}]})",
                                   list));
  }
  AchievementsList list;
};

TEST_F(AchievementsListTest, FirstEntryOfAKeyWins) {
  const Achievement* found = list.FindAchievement("HUNTER");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->localizedText, "first");
  // The four entries have the keys HUNTER, empty, HUNTER and SECRET. The repeated one is dropped
  // from the dictionary, which leaves 3, but stays in the list.
  EXPECT_EQ(list.AchievementDict().size(), 3u);
  EXPECT_EQ(list.Achievements().size(), 4u);
}

// An empty key is looked up like other keys rather than treated as no key. Lookups are
// case-sensitive, and a key not in the list gives null.
TEST_F(AchievementsListTest, EmptyKeyFindsTheEntryWithTheEmptyKey) {
  const Achievement* found = list.FindAchievement("");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->localizedText, "blank");
  EXPECT_TRUE(list.AchievementExists("SECRET"));
  EXPECT_FALSE(list.AchievementExists("secret"));
  EXPECT_EQ(list.FindAchievement("MISSING"), nullptr);
}

TEST_F(AchievementsListTest, ElementNamesNumberFromOne) {
  EXPECT_EQ(list.GetElementName(0), "1: HUNTER : (Normal)");
  // The empty key leaves its place blank, hence the two spaces after the colon.
  EXPECT_EQ(list.GetElementName(1), "2:  : (Hidden)");
  EXPECT_EQ(list.GetElementName(3), "4: SECRET : (Null)");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  // Valid indexes here are 0 to 3. Outside them the name shows the index as given, without adding
  // one, and each of the two calls logs an error.
  EXPECT_EQ(list.GetElementName(4), "Element 4");
  EXPECT_EQ(list.GetElementName(-1), "Element -1");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

}  // namespace
