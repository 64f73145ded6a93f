/*
 * Checks the JSON form of a save that pairs a player record with a scene record, in both
 * directions. The writing tests compare exact text, so key order and the form of empty lists count
 * as much as the values. Reading goes into the records that a default-built save already holds.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/reflect/Json.h"

#include "persistence/SaveGameData.h"

namespace {

TEST(SaveGameDataTest, JsonHoldsPlayerDataThenSceneDataAsTheyAreWhenWritten) {
  auto playerData = std::make_shared<PlayerData>();
  auto sceneData = std::make_shared<SceneData>();
  SaveGameData save(playerData, sceneData);

  // Changes after construction show: the save holds the records, not copies.
  playerData->geo = 125;
  sceneData->SaveMyState(std::make_shared<PersistentBoolData>(PersistentBoolData{"Lever", "Town", true, false}));

  const std::string text = engine::Json::Write(save);
  // The player part is spliced in from its own serialization, so the test fixes the nesting and
  // the scene part without listing the player's fields.
  const std::string playerText = engine::Json::Write(*playerData);
  ASSERT_NE(playerText.find(R"("geo":125,)"), std::string::npos);
  const std::string expected =
      R"({"playerData":)" + playerText +
      R"(,"sceneData":{"geoRocks":[],)"
      R"("persistentBoolItems":[{"id":"Lever","sceneName":"Town","activated":true,"semiPersistent":false}],)"
      R"("persistentIntItems":[]}})";
  EXPECT_EQ(text, expected);
}

TEST(SaveGameDataTest, ReadingFillsTheRecordsItHolds) {
  SaveGameData loaded;
  ASSERT_TRUE(loaded.playerData && loaded.sceneData);
  const std::string text =
      R"({"playerData":{"geo":77},"sceneData":{"persistentIntItems":[{"id":"Counter","sceneName":"Town","value":4,"semiPersistent":false}]}})";
  ASSERT_TRUE(engine::Json::Read(text, loaded));
  EXPECT_EQ(loaded.playerData->geo, 77);
  ASSERT_EQ(loaded.sceneData->persistentIntItems.size(), 1u);
  EXPECT_EQ(loaded.sceneData->persistentIntItems[0]->value, 4);

  // A copy shares the records.
  SaveGameData copy = loaded;
  EXPECT_EQ(copy.sceneData, loaded.sceneData);
}

TEST(SaveGameDataTest, AMissingRecordIsWrittenAsANewOne) {
  SaveGameData save(std::make_shared<PlayerData>(), nullptr);
  const std::string text = engine::Json::Write(save);
  const std::string tail = R"(,"sceneData":{"geoRocks":[],"persistentBoolItems":[],"persistentIntItems":[]}})";
  // Guards the subtraction below: with a shorter text the unsigned position would wrap and substr
  // would throw.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  // Writing put the new record into the save itself, so serializing can change the object it is
  // given.
  EXPECT_NE(save.sceneData, nullptr);
}

}  // namespace
