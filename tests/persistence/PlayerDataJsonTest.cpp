/*
 * Checks the JSON form of PlayerData in both directions. Json::Write emits the saved fields in
 * declaration order and leaves out those marked as not saved. Json::Read lays the text over an
 * existing record, so a member that is absent, unknown or of the wrong type leaves the value
 * already there. The tests therefore read into a freshly built PlayerData and compare with
 * new-game values, with a LogCapture counting the warnings. They use local records and do not
 * touch the shared instance.
 */
#include "persistence/PlayerData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/Json.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Json;
using engine::Vec3;
using OrderedJson = nlohmann::ordered_json;

// Lists the top-level keys in the order they appear in the text. It needs ordered_json, because
// the default nlohmann::json sorts its keys and would hide a change in order.
std::vector<std::string> MemberNames(const std::string& text) {
  const OrderedJson parsed = OrderedJson::parse(text);
  std::vector<std::string> names;
  for (const auto& item : parsed.items()) names.push_back(item.key());
  return names;
}

// Pins the count and both ends of the member list. Adding, removing or moving a saved field near
// either end changes the expected lists, and adding or removing one anywhere changes the count.
TEST(PlayerDataJsonTest, MembersFollowDeclarationOrder) {
  const std::vector<std::string> names = MemberNames(Json::Write(PlayerData()));
  // 1526 fields in the table, two of them not saved.
  ASSERT_EQ(names.size(), 1524u);
  const std::vector<std::string> first(names.begin(), names.begin() + 12);
  EXPECT_EQ(first, (std::vector<std::string>{"version", "awardAllAchievements", "profileID", "playTime", "completionPercent",
                                             "openingCreditsPlayed", "permadeathMode", "health", "maxHealth",
                                             "maxHealthBase", "healthBlue", "duvoHealthBlue"}));
  const std::vector<std::string> last(names.end() - 12, names.end());
  EXPECT_EQ(last, (std::vector<std::string>{"queuedRavazirovIcon", "godseekerSpokenAwake", "nailsmithCorpseAppeared",
                                            "godseekerWaterwaysSeenState", "godseekerWaterwaysSpoken1",
                                            "godseekerWaterwaysSpoken2", "godseekerWaterwaysSpoken3",
                                            "bossDoorEntranceTextSeen", "seenDoor4Finale", "vuzuStatueWallBroken",
                                            "seenCVWastes", "ordealAchieved"}));
}

TEST(PlayerDataJsonTest, NotSavedFieldsAreLeftOut) {
  PlayerData pd;
  // Both fields get values other than their defaults, so their absence cannot come from skipping
  // unchanged fields.
  pd.hazardRespawnLocation = Vec3(10, 20, 0);
  pd.lastNewJournalDataField = "killsBuzzer";
  const std::string text = Json::Write(pd);
  const OrderedJson j = OrderedJson::parse(text);
  EXPECT_FALSE(j.contains("hazardRespawnLocation"));
  EXPECT_FALSE(j.contains("lastNewJournalDataField"));
  // The neighbouring hazardRespawnFacingRight is saved, which shows that exclusion is decided
  // field by field.
  EXPECT_FALSE(j.contains("mapZoneBools"));
  EXPECT_TRUE(j.contains("hazardRespawnFacingRight"));
}

// Not-saved fields are skipped on reading too. Text that carries them anyway has no effect on them
// and gives no warning, while geo in the same text is still loaded.
TEST(PlayerDataJsonTest, NotSavedFieldsHoldNewGameValuesAfterALoad) {
  testsupport::LogCapture log;
  PlayerData loaded;
  const std::string text =
      R"({"hazardRespawnLocation":{"x":1.0,"y":2.0,"z":3.0},"lastNewJournalDataField":"killsBuzzer","geo":12})";
  ASSERT_TRUE(Json::Read(text, loaded));
  EXPECT_EQ(loaded.hazardRespawnLocation, Vec3(0, 0, 0));
  EXPECT_EQ(loaded.lastNewJournalDataField, "");
  EXPECT_EQ(loaded.geo, 12);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST(PlayerDataJsonTest, NestedRecordsAndEnumsHaveTheirSavedForm) {
  PlayerData pd;
  pd.mapZone = GlobalEnums::MapZone::WHITE_PALACE;
  pd.bossDoorStateTier1.unlocked = true;
  pd.bossDoorStateTier1.viewedBossSceneCompletions = {"Boss_Room_B"};
  // Two flags are combined to show that the set is saved as one integer, 10, and not as a list of
  // names.
  pd.currentBossSequence.bindings = BossSequenceController::ChallengeBindings::Shell | BossSequenceController::ChallengeBindings::Soul;
  const OrderedJson j = OrderedJson::parse(Json::Write(pd));
  // Enums are saved by number, so renumbering MapZone would change the meaning of existing saves.
  EXPECT_EQ(j["mapZone"], 21);
  // Because the parsed form keeps its order, comparing the dump checks member order and values
  // together. Members that are still false are written as well.
  EXPECT_EQ(j["bossDoorStateTier1"].dump(),
            R"({"canUnlock":false,"unlocked":true,"completed":false,"allBindings":false,"noHits":false,)"
            R"("boundNail":false,"boundShell":false,"boundCharms":false,"boundSoul":false,)"
            R"("viewedBossSceneCompletions":["Boss_Room_B"]})");
  // Nothing was set on this statue: hasBeenSeen is already true in a new game.
  EXPECT_EQ(j["statueStateRadiance"].dump(),
            R"({"hasBeenSeen":true,"isUnlocked":false,"completedTier1":false,"completedTier2":false,)"
            R"("completedTier3":false,"seenTier3Unlock":false,"usingAltVersion":false})");
  // The record nests a door completion, and its empty lists and strings are written out rather
  // than dropped.
  EXPECT_EQ(j["currentBossSequence"].dump(),
            R"({"bindings":10,"timer":0.0,"ostrelDamaged":false,"playerData":"",)"
            R"("previousCompletion":{"canUnlock":false,"unlocked":false,"completed":false,"allBindings":false,)"
            R"("noHits":false,"boundNail":false,"boundShell":false,"boundCharms":false,"boundSoul":false,)"
            R"("viewedBossSceneCompletions":[]},"previousEquippedCharms":[],"wasOvercharmed":false,"bossSequenceName":""})");
  // Whole-number floats keep their ".0", which sets them apart from ints in the text.
  EXPECT_EQ(j["shadeMapPos"].dump(), R"({"x":0.0,"y":0.0,"z":0.0})");
  EXPECT_EQ(j["shadePositionX"].dump(), "-999.0");
  // A new game already has 83 mapped scenes, so this list does not start empty.
  EXPECT_EQ(j["scenesMapped"].size(), 83u);
}

// Every kind of field set away from its new-game value survives a write and a read.
TEST(PlayerDataJsonTest, RoundTripOfEveryKindOfField) {
  // Each value differs from its new-game default, since a field that failed to load would
  // otherwise go unnoticed. That is why hasBeenSeen of the Radiance statue is set to false.
  PlayerData pd;
  pd.awardAllAchievements = true;                       // bool
  pd.profileID = 4;                                     // int, kept on reset
  pd.geo = 1234567;                                     // int
  pd.stagPosition = -7;                                 // negative int
  pd.playTime = 3601.25f;                               // float
  pd.completionPercentage = 0.1f;                       // float without an exact binary form
  pd.respawnScene = "Crossroads_04";                    // text
  pd.playerStoryOutput = "quote \" and \\ and \xC3\xA9";  // text with escapes and UTF-8
  pd.mapZone = GlobalEnums::MapZone::GODSEEKER_WASTE;   // enum
  pd.shadeMapPos = Vec3(1.5f, -2.25f, 0.0f);            // vector
  pd.equippedCharms = {36, 1, 23};                      // list of int
  pd.scenesVisited = {"Town", "Crossroads_01", ""};     // list of text
  pd.placedMarkers_w = {Vec3(1, 2, 3), Vec3(-4, 5.5f, 0)};  // list of vectors
  pd.bossDoorStateTier4.completed = true;               // door completion
  pd.bossDoorStateTier4.boundSoul = true;
  pd.bossDoorStateTier4.viewedBossSceneCompletions = {"Boss_Room_G", "Boss_Room_H"};
  pd.statueStateRadiance.hasBeenSeen = false;           // statue completion
  pd.statueStateXero.completedTier3 = true;
  pd.currentBossSequence.bindings = BossSequenceController::ChallengeBindings::Nail;  // sequence record
  pd.currentBossSequence.timer = 95.5f;
  pd.currentBossSequence.ostrelDamaged = true;
  pd.currentBossSequence.playerData = "bossDoorStateTier4";
  pd.currentBossSequence.previousCompletion.unlocked = true;
  pd.currentBossSequence.previousCompletion.viewedBossSceneCompletions = {"Boss_Room_I"};
  pd.currentBossSequence.previousEquippedCharms = {2, 4};
  pd.currentBossSequence.wasOvercharmed = true;
  pd.currentBossSequence.bossSequenceName = "Boss Sequence Tier 4";

  const std::string text = Json::Write(pd);
  // Created after the write, so the warning count covers the read alone.
  testsupport::LogCapture log;
  PlayerData back;
  ASSERT_TRUE(Json::Read(text, back));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  EXPECT_TRUE(back.awardAllAchievements);
  EXPECT_EQ(back.profileID, 4);
  EXPECT_EQ(back.geo, 1234567);
  EXPECT_EQ(back.stagPosition, -7);
  EXPECT_EQ(back.playTime, 3601.25f);
  EXPECT_EQ(back.completionPercentage, 0.1f);
  EXPECT_EQ(back.respawnScene, "Crossroads_04");
  EXPECT_EQ(back.playerStoryOutput, "quote \" and \\ and \xC3\xA9");
  EXPECT_EQ(back.mapZone, GlobalEnums::MapZone::GODSEEKER_WASTE);
  EXPECT_EQ(back.shadeMapPos, Vec3(1.5f, -2.25f, 0.0f));
  EXPECT_EQ(back.equippedCharms, (std::vector<int>{36, 1, 23}));
  EXPECT_EQ(back.scenesVisited, (std::vector<std::string>{"Town", "Crossroads_01", ""}));
  EXPECT_EQ(back.placedMarkers_w, (std::vector<Vec3>{Vec3(1, 2, 3), Vec3(-4, 5.5f, 0)}));
  EXPECT_EQ(back.bossDoorStateTier4, pd.bossDoorStateTier4);
  // Clearing the one flag that starts true makes the record equal to None(), so the saved false
  // has replaced the default true.
  EXPECT_EQ(back.statueStateRadiance, BossStatue::Completion::None());
  EXPECT_TRUE(back.statueStateXero.completedTier3);
  EXPECT_EQ(back.currentBossSequence, pd.currentBossSequence);
  // Writing the loaded record again must give identical text, which also covers the saved fields
  // not compared one by one above.
  EXPECT_EQ(Json::Write(back), text);
  // The float is written in its short form. Widening 0.1f to double first would print a longer
  // number, about 0.100000001.
  EXPECT_NE(text.find("\"completionPercentage\":0.1,"), std::string::npos);
}

// A save that lacks some members still loads: health and gotCharm_40 come from the text, while
// maxHealth stays 5 and the scene list keeps its 83 entries. Absence is normal and gives no
// warning.
TEST(PlayerDataJsonTest, MissingMembersKeepNewGameValues) {
  testsupport::LogCapture log;
  PlayerData loaded;
  ASSERT_TRUE(Json::Read(R"({"health":3,"gotCharm_40":true})", loaded));
  EXPECT_EQ(loaded.health, 3);
  EXPECT_TRUE(loaded.gotCharm_40);
  EXPECT_EQ(loaded.charmCost_40, 2);
  EXPECT_EQ(loaded.maxHealth, 5);
  EXPECT_EQ(loaded.scenesMapped.size(), 83u);
  EXPECT_TRUE(loaded.scenesVisited.empty());
  EXPECT_TRUE(loaded.statueStateRadiance.hasBeenSeen);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// An empty list in the text differs from a missing one: it replaces the 83 default scenes instead
// of leaving them or adding to them.
TEST(PlayerDataJsonTest, AnEmptySavedListLoadsEmpty) {
  PlayerData loaded;
  ASSERT_TRUE(Json::Read(R"({"scenesMapped":[],"scenesVisited":[]})", loaded));
  EXPECT_TRUE(loaded.scenesMapped.empty());
  EXPECT_TRUE(loaded.scenesVisited.empty());
}

TEST(PlayerDataJsonTest, UnknownMembersAreIgnored) {
  testsupport::LogCapture log;
  PlayerData loaded;
  // Unknown names are skipped at the top level and inside nested records, and the known members
  // beside them are still read.
  ASSERT_TRUE(Json::Read(R"({"notAField":5,"Health":1,"geo":8,"bossDoorStateTier1":{"extra":true,"noHits":true}})",
                         loaded));
  EXPECT_EQ(loaded.health, 5);  // names are case-sensitive
  EXPECT_EQ(loaded.geo, 8);
  EXPECT_TRUE(loaded.bossDoorStateTier1.noHits);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

struct WrongType {
  // Also serves as the test name suffix, so it must be unique and hold just letters, digits and
  // underscores, as googletest requires.
  const char* field;
  const char* text;
  // The full warning text, compared exactly.
  const char* warning;
};

class PlayerDataWrongTypeTest : public ::testing::TestWithParam<WrongType> {};

TEST_P(PlayerDataWrongTypeTest, KeepsTheDefaultWithOneWarning) {
  testsupport::LogCapture log;
  PlayerData loaded;
  // Read still reports success: a member of the wrong type is a warning, not a failed load.
  ASSERT_TRUE(Json::Read(GetParam().text, loaded));
  // Whatever else the text held was read.
  EXPECT_EQ(loaded.geo, 77);
  // The wrong member kept its new-game value.
  EXPECT_EQ(Json::Write(loaded), [] {
    PlayerData expected;
    expected.geo = 77;
    return Json::Write(expected);
  }());
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning), (std::vector<std::string>{GetParam().warning}));
}

// The reader does not coerce: 4.5 is not cut to an int, 1 is not taken as true, and an enum name
// is refused where a number is expected. One bad element rejects a whole list, so ["Town",3]
// leaves all 83 default scenes and does not store "Town". A mismatch inside a nested record is
// reported by its dotted path, and just that inner member keeps its value.
INSTANTIATE_TEST_SUITE_P(
    Members, PlayerDataWrongTypeTest,
    ::testing::Values(
        WrongType{"health", R"({"health":"five","geo":77})", R"(Json: field "health" of PlayerData expects Int32; kept its value)"},
        WrongType{"maxHealth", R"({"maxHealth":4.5,"geo":77})", R"(Json: field "maxHealth" of PlayerData expects Int32; kept its value)"},
        WrongType{"openedTown", R"({"openedTown":1,"geo":77})", R"(Json: field "openedTown" of PlayerData expects Boolean; kept its value)"},
        WrongType{"respawnScene", R"({"respawnScene":7,"geo":77})", R"(Json: field "respawnScene" of PlayerData expects String; kept its value)"},
        WrongType{"shadePositionX", R"({"shadePositionX":"far","geo":77})",
                  R"(Json: field "shadePositionX" of PlayerData expects Single; kept its value)"},
        WrongType{"mapZone", R"({"mapZone":"CITY","geo":77})",
                  R"(Json: field "mapZone" of PlayerData expects GlobalEnums.MapZone; kept its value)"},
        WrongType{"shadeMapPos", R"({"shadeMapPos":[1],"geo":77})",
                  R"(Json: field "shadeMapPos" of PlayerData expects Vector3; kept its value)"},
        WrongType{"scenesMapped", R"({"scenesMapped":["Town",3],"geo":77})",
                  R"(Json: field "scenesMapped" of PlayerData expects List<String>; kept its value)"},
        WrongType{"bossDoorStateTier2", R"({"bossDoorStateTier2":true,"geo":77})",
                  R"(Json: field "bossDoorStateTier2" of PlayerData expects BossSequenceDoor.Completion; kept its value)"},
        WrongType{"statueStateRadiance", R"({"statueStateRadiance":{"hasBeenSeen":"no"},"geo":77})",
                  R"(Json: field "statueStateRadiance.hasBeenSeen" of PlayerData expects Boolean; kept its value)"}),
    [](const ::testing::TestParamInfo<WrongType>& info) { return std::string(info.param.field); });

}  // namespace
