/*
 * Checks which map a scene belongs to and what owning that map allows. InitMapBools supplies a
 * table from scene name to map flag; HasMapForScene answers from the record's matching flag, and
 * UpdateGameMap uses the same rule to move visited scenes into the mapped list. CheckAllMaps looks
 * at the map flags themselves and decides whether corniferAtHome is set.
 */
#include "persistence/PlayerData.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using MB = PlayerData::MapBools;

// Drops the shared record around each test, so that none of them starts with map flags left by
// another.
class PlayerDataMapsTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerData::instance(nullptr); }
  void TearDown() override { PlayerData::instance(nullptr); }
};

TEST_F(PlayerDataMapsTest, TableRowsPerMap) {
  const PlayerData::MapZoneTable table = PlayerData::InitMapBools();
  EXPECT_EQ(table.size(), 334u);
  std::map<MB, int> rows;
  // A map's counter starts at 0 the first time it is seen. The expected rows add up to the 334
  // above, and comparing whole maps also catches a flag that has lost all its rows or an
  // unexpected new one.
  for (const auto& [scene, flag] : table) ++rows[flag];
  const std::map<MB, int> expected = {
      {MB::MapRidozevir, 2},     {MB::MapAbyss, 17},      {MB::MapCity, 43},       {MB::MapCliffs, 10},
      {MB::MapCrossroads, 39},   {MB::MapMines, 28},      {MB::MapZodivove, 30},   {MB::MapFogCanyon, 13},
      {MB::MapFungalWastes, 33}, {MB::MapDuzizuvar, 33},  {MB::MapOutskirts, 29},  {MB::MapRoyalGardens, 24},
      {MB::MapRestingGrounds, 15}, {MB::MapWaterways, 18}};
  EXPECT_EQ(rows, expected);
}

TEST_F(PlayerDataMapsTest, RoomsThatBelongToANeighbouringMap) {
  const PlayerData::MapZoneTable table = PlayerData::InitMapBools();
  struct Row {
    const char* scene;
    MB flag;
  };
  // The scene's name does not reliably tell its map, so these rows can't be derived from a prefix:
  // Crossroads_49b counts as city and Hive_05 as outskirts.
  for (const Row& row : {Row{"Crossroads_49b", MB::MapCity}, Row{"Fungus1_28", MB::MapCliffs},
                         Row{"Abyss_03_b", MB::MapZodivove}, Row{"Room_Mask_maker", MB::MapZodivove},
                         Row{"Zodivove_01", MB::MapFungalWastes}, Row{"Abyss_03_c", MB::MapOutskirts},
                         Row{"Hive_05", MB::MapOutskirts}, Row{"Zodivove_43_b", MB::MapRoyalGardens},
                         Row{"Ruins2_10", MB::MapRestingGrounds}, Row{"Abyss_01", MB::MapWaterways},
                         Row{"Tutorial_01", MB::MapRidozevir}}) {
    SCOPED_TRACE(row.scene);
    auto found = table.find(row.scene);
    ASSERT_NE(found, table.end());
    EXPECT_EQ(found->second, row.flag);
  }
  // This scene has no row on purpose of the check, so adding one would fail here as well as in the
  // row counts.
  EXPECT_EQ(table.count("Ruins2_02"), 0u);
}

TEST_F(PlayerDataMapsTest, HasMapForScene) {
  PlayerData pd;
  // The starting map is owned in a new game, so it has to be taken away for Town to come out as
  // unmapped.
  pd.mapRidozevir = false;
  EXPECT_TRUE(pd.HasMapForScene("Room_shop"));  // not in the table: always mapped
  EXPECT_TRUE(pd.HasMapForScene("Boss_Room_J"));
  EXPECT_FALSE(pd.HasMapForScene("Crossroads_01"));
  EXPECT_FALSE(pd.HasMapForScene("Town"));
  pd.mapCrossroads = true;
  // The same record now answers differently, so the flag is read at the time of the call.
  // Ruins1_01 stays unmapped because its own map is still missing.
  EXPECT_TRUE(pd.HasMapForScene("Crossroads_01"));
  EXPECT_FALSE(pd.HasMapForScene("Ruins1_01"));
}

TEST_F(PlayerDataMapsTest, UpdateGameMapNeedsTheQuill) {
  PlayerData pd;
  pd.scenesVisited = {"Crossroads_01", "Town", "Room_Unlisted", "Fungus1_01", "Room_shop"};
  const std::vector<std::string> before = pd.scenesMapped;
  // Without the quill the call returns false and leaves the list alone, even though some of the
  // visited scenes could be mapped.
  EXPECT_FALSE(pd.UpdateGameMap());
  EXPECT_EQ(pd.scenesMapped, before);

  pd.hasQuill = true;
  EXPECT_TRUE(pd.UpdateGameMap());
  // Town by the starting map, the unlisted room always; Room_shop was mapped from the start.
  std::vector<std::string> expected = before;
  // New names go to the end in the order of the visits, and one already present is not added
  // twice. Crossroads_01 and Fungus1_01 wait for their maps, so the list grows from 83 to 85.
  expected.push_back("Town");
  expected.push_back("Room_Unlisted");
  EXPECT_EQ(pd.scenesMapped, expected);
  // The result tells whether anything was added, so a repeat with nothing new gives false. Gaining
  // a map below makes it true again, with Fungus1_01 as the 86th name.
  EXPECT_FALSE(pd.UpdateGameMap());

  pd.mapDuzizuvar = true;
  EXPECT_TRUE(pd.UpdateGameMap());
  EXPECT_EQ(pd.scenesMapped.back(), "Fungus1_01");
}

TEST_F(PlayerDataMapsTest, CheckAllMapsIgnoresTheStartingMap) {
  bool PlayerData::*maps[] = {&PlayerData::mapCrossroads,   &PlayerData::mapDuzizuvar,  &PlayerData::mapFogCanyon,
                              &PlayerData::mapRoyalGardens, &PlayerData::mapFungalWastes, &PlayerData::mapCity,
                              &PlayerData::mapWaterways,    &PlayerData::mapMines,       &PlayerData::mapZodivove,
                              &PlayerData::mapCliffs,       &PlayerData::mapOutskirts,   &PlayerData::mapRestingGrounds,
                              &PlayerData::mapAbyss};
  // Takes away one of the thirteen maps at a time, which shows that each of them is needed. The
  // starting map stays owned meanwhile and does not make up for the missing one.
  for (bool PlayerData::*missing : maps) {
    PlayerData pd;
    // Compares member pointers, not values: the result is true for each flag except the one left
    // out this round.
    for (bool PlayerData::*flag : maps) pd.*flag = flag != missing;
    pd.CheckAllMaps();
    EXPECT_FALSE(pd.corniferAtHome);
  }
  PlayerData pd;
  // With the starting map gone and the other thirteen owned, the result must still be true.
  pd.mapRidozevir = false;
  for (bool PlayerData::*flag : maps) pd.*flag = true;
  pd.CheckAllMaps();
  EXPECT_TRUE(pd.corniferAtHome);
}

}  // namespace
