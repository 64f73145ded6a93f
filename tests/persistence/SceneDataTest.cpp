/*
 * Checks the lists of scene records: lookup by key, replace or append on save, the reset of
 * semi-persistent records, the shared instance and the JSON form. A record's key is its id
 * together with its scene name, and both saving and finding go through that match. The lists hold
 * the caller's shared objects, so later changes to a record are seen through the list. The
 * instance is process-wide state, which its test clears before and after use.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/reflect/Json.h"

#include "persistence/SceneData.h"

namespace {

// Takes the scene before the id, while the record's own member order is id first; the call below
// swaps them back.
std::shared_ptr<PersistentBoolData> Flag(const char* scene, const char* id, bool activated, bool semi = false) {
  return std::make_shared<PersistentBoolData>(PersistentBoolData{id, scene, activated, semi});
}
std::shared_ptr<PersistentIntData> Counter(const char* scene, const char* id, int value, bool semi = false) {
  return std::make_shared<PersistentIntData>(PersistentIntData{id, scene, value, semi});
}

TEST(SceneDataTest, KeysCompareSceneNamesWithoutCaseAndIdsExactly) {
  SceneData data;
  data.SaveMyState(Flag("Crossroads_01", "Lever", true));
  struct Case {
    const char* scene;
    const char* id;
    int index;
  };
  const Case cases[] = {
      {"Crossroads_01", "Lever", 0},  {"CROSSROADS_01", "Lever", 0},   {"crossroads_01", "Lever", 0},
      {"Crossroads_01", "lever", -1}, {"Crossroads_01", "Lever ", -1}, {"Crossroads_02", "Lever", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + "/" + c.id);
    // The key's activated flag is false while the stored one is true, so a hit shows that the flag
    // takes no part in the match.
    PersistentBoolData key{c.id, c.scene, false, false};
    EXPECT_EQ(data.FindPersistentBoolItemInList(key), c.index);
    auto found = data.FindMyState(key);
    EXPECT_EQ(found != nullptr, c.index == 0);
    if (found) {
      EXPECT_TRUE(found->activated);
    }
  }
}

TEST(SceneDataTest, SavingAStoredKeyReplacesInPlaceAndANewKeyAppends) {
  SceneData data;
  data.SaveMyState(Counter("Town", "A", 1));
  data.SaveMyState(Counter("Town", "B", 2));
  data.SaveMyState(Counter("Town", "C", 3));
  // "TOWN" matches the stored "Town", so this record takes slot 1. The slot then holds this very
  // object, with its spelling of the scene name.
  auto replacement = Counter("TOWN", "B", 20);
  data.SaveMyState(replacement);
  ASSERT_EQ(data.persistentIntItems.size(), 3u);
  EXPECT_EQ(data.persistentIntItems[1], replacement);
  EXPECT_EQ(data.persistentIntItems[1]->value, 20);
  data.SaveMyState(Counter("Town", "D", 4));
  ASSERT_EQ(data.persistentIntItems.size(), 4u);
  EXPECT_EQ(data.persistentIntItems[3]->id, "D");
  // C is still at index 2: neither the replacement of B nor the appended D moved it. Callers may
  // rely on stored order across saves.
  EXPECT_EQ(data.FindPersistentIntItemInList(PersistentIntData{"C", "town", 0, false}), 2);
}

TEST(SceneDataTest, StoredRecordsAreTheCallersObjects) {
  SceneData data;
  auto rock = std::make_shared<GeoRockData>(GeoRockData{"Rock", "Mines_01", 3});
  data.SaveMyState(rock);
  // Changed after saving and without a second SaveMyState; the lookup below still sees 1 instead
  // of 3.
  rock->hitsLeft = 1;
  EXPECT_EQ(data.FindMyState(GeoRockData{"Rock", "mines_01", 0})->hitsLeft, 1);
  EXPECT_EQ(data.FindGeoRockInList(GeoRockData{"Rock", "Mines_01", 0}), 0);
}

TEST(SceneDataTest, ResetSemiPersistentItemsClearsOnlySemiPersistentRecords) {
  SceneData data;
  data.SaveMyState(Flag("R", "semi flag", true, true));
  data.SaveMyState(Flag("R", "flag", true, false));
  data.SaveMyState(Counter("R", "semi counter", 7, true));
  data.SaveMyState(Counter("R", "counter", 7, false));
  data.SaveMyState(std::make_shared<GeoRockData>(GeoRockData{"rock", "R", 2}));
  // The records stay in their lists at the same index and only their state is set back, so the
  // checks below can go by position.
  data.ResetSemiPersistentItems();
  EXPECT_FALSE(data.persistentBoolItems[0]->activated);
  EXPECT_TRUE(data.persistentBoolItems[1]->activated);
  // A reset counter returns to -1, the value of a new record, not to 0.
  EXPECT_EQ(data.persistentIntItems[0]->value, -1);
  EXPECT_EQ(data.persistentIntItems[1]->value, 7);
  // A rock record has no semi-persistent flag, and the reset leaves its hits alone.
  EXPECT_EQ(data.geoRocks[0]->hitsLeft, 2);
}

TEST(SceneDataTest, ANewCounterRecordReadsMinusOne) {
  EXPECT_EQ(PersistentIntData().value, -1);
  EXPECT_FALSE(PersistentBoolData().activated);
}

TEST(SceneDataTest, InstanceIsMadeOnceAndResetEmptiesIt) {
  // Drops an instance left by earlier code, so that the next call has to make one.
  SceneData::instance(nullptr);
  SceneData& first = SceneData::instance();
  first.SaveMyState(Flag("R", "x", true));
  EXPECT_EQ(&SceneData::instance(), &first);
  SceneData::instance().Reset();
  EXPECT_TRUE(SceneData::instance().persistentBoolItems.empty());
  auto loaded = std::make_shared<SceneData>();
  SceneData::instance(loaded);
  // Passing a record installs that object itself: the address is the caller's, not that of a copy.
  EXPECT_EQ(&SceneData::instance(), loaded.get());
  // Without this the loaded record would stay installed for whatever runs next in the process.
  SceneData::instance(nullptr);
}

TEST(SceneDataTest, JsonFormFollowsDeclarationOrder) {
  SceneData data;
  data.SaveMyState(std::make_shared<GeoRockData>(GeoRockData{"Rock", "Mines_01", 2}));
  data.SaveMyState(Flag("Town", "Lever", true));
  // The counter's -1 equals the default and is still expected in the text: defaults are written
  // out, not left out.
  data.SaveMyState(Counter("Town", "Count", -1, true));
  const std::string expected =
      R"({"geoRocks":[{"id":"Rock","sceneName":"Mines_01","hitsLeft":2}],)"
      R"("persistentBoolItems":[{"id":"Lever","sceneName":"Town","activated":true,"semiPersistent":false}],)"
      R"("persistentIntItems":[{"id":"Count","sceneName":"Town","value":-1,"semiPersistent":true}]})";
  EXPECT_EQ(engine::Json::Write(data), expected);

  SceneData back;
  ASSERT_TRUE(engine::Json::Read(expected, back));
  ASSERT_EQ(back.geoRocks.size(), 1u);
  EXPECT_EQ(back.geoRocks[0]->hitsLeft, 2);
  ASSERT_EQ(back.persistentBoolItems.size(), 1u);
  EXPECT_EQ(back.persistentBoolItems[0]->id, "Lever");
  EXPECT_TRUE(back.persistentBoolItems[0]->activated);
  ASSERT_EQ(back.persistentIntItems.size(), 1u);
  EXPECT_TRUE(back.persistentIntItems[0]->semiPersistent);
  // Writing the read data again must give the same text, which also covers the members not checked
  // one by one above.
  EXPECT_EQ(engine::Json::Write(back), expected);
}

TEST(SceneDataTest, ReadingMissingListsKeepsThemEmpty) {
  SceneData back;
  ASSERT_TRUE(engine::Json::Read(R"({"persistentIntItems":[{"id":"X"}]})", back));
  EXPECT_TRUE(back.geoRocks.empty());
  ASSERT_EQ(back.persistentIntItems.size(), 1u);
  EXPECT_EQ(back.persistentIntItems[0]->value, -1);  // a member the text omits keeps its new value
}

}  // namespace
