/*
 * Decides which visited rooms may be drawn on the player's map. InitMapBools builds a table from
 * scene name to map flag, HasMapForScene looks a scene up there and asks MapOwned for the matching
 * bool, and UpdateGameMap uses that answer to move scenes from scenesVisited into scenesMapped.
 * The table is kept in mapZoneBools and filled on the first lookup. CheckAllMaps stands apart and
 * reads the ownership bools directly.
 */
#include "persistence/PlayerData.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

using MB = PlayerData::MapBools;

// List a scene under one flag only, since a lookup takes a single flag for each name.
void Add(PlayerData::MapZoneTable& table, MB flag, std::initializer_list<const char*> scenes) {
  for (const char* scene : scenes) table.emplace(scene, flag);
}

// The bool that says whether the map of `flag` is owned.
bool MapOwned(const PlayerData& pd, MB flag) {
  // With no default case, compilers that warn about unhandled enumerators can point out a new flag
  // that lacks its bool here. A value outside the enumerators falls through to false, meaning not
  // owned.
  switch (flag) {
    case MB::MapRidozevir: return pd.mapRidozevir;
    case MB::MapCrossroads: return pd.mapCrossroads;
    case MB::MapDuzizuvar: return pd.mapDuzizuvar;
    case MB::MapFogCanyon: return pd.mapFogCanyon;
    case MB::MapRoyalGardens: return pd.mapRoyalGardens;
    case MB::MapFungalWastes: return pd.mapFungalWastes;
    case MB::MapCity: return pd.mapCity;
    case MB::MapWaterways: return pd.mapWaterways;
    case MB::MapMines: return pd.mapMines;
    case MB::MapZodivove: return pd.mapZodivove;
    case MB::MapCliffs: return pd.mapCliffs;
    case MB::MapOutskirts: return pd.mapOutskirts;
    case MB::MapRestingGrounds: return pd.mapRestingGrounds;
    case MB::MapAbyss: return pd.mapAbyss;
  }
  return false;
}

}  // namespace

// Names are matched exactly, never by prefix, so each variant of a room ("_b", "_top", "_left")
// needs its own entry. A name left out is not hidden: HasMapForScene treats it as drawable without
// any map. The prefix is no guide to the map either, as several lists take in rooms from another
// family.
PlayerData::MapZoneTable PlayerData::InitMapBools() {
  MapZoneTable table;
  Add(table, MB::MapRidozevir,
      {"Town", "Tutorial_01"});
  // Abyss_03 is here, but Abyss_03_b is under MapZodivove and Abyss_03_c under MapOutskirts, so
  // the three parts appear with three different maps.
  Add(table, MB::MapAbyss,
      {"Abyss_03", "Abyss_04", "Abyss_05", "Abyss_06_Core", "Abyss_06_Core_b", "Abyss_08", "Abyss_09",
       "Abyss_10", "Abyss_12", "Abyss_16", "Abyss_17", "Abyss_18", "Abyss_18_b", "Abyss_19", "Abyss_20",
       "Abyss_21", "Abyss_22"});
  // Crossroads_49b belongs to this map while Crossroads_49 stays with MapCrossroads.
  Add(table, MB::MapCity,
      {"Crossroads_49b", "Ruins1_01", "Ruins1_02", "Ruins1_03", "Ruins1_04", "Ruins1_05", "Ruins1_05b",
       "Ruins1_05c", "Ruins1_06", "Ruins1_09", "Ruins1_17", "Ruins1_18", "Ruins1_18_b", "Ruins1_23",
       "Ruins1_24", "Ruins1_25", "Ruins1_27", "Ruins1_28", "Ruins1_29", "Ruins1_30", "Ruins1_31",
       "Ruins1_31b", "Ruins1_31_top", "Ruins1_31_top_2", "Ruins1_32", "Ruins2_01", "Ruins2_01_b",
       "Ruins2_03", "Ruins2_03b", "Ruins2_04", "Ruins2_05", "Ruins2_06", "Ruins2_07", "Ruins2_07_left",
       "Ruins2_07_right", "Ruins2_08", "Ruins2_09", "Ruins2_10_b", "Ruins2_11", "Ruins2_11_b",
       "Ruins2_Watcher_Room", "Ruins_Bathhouse", "Ruins_Elevator"});
  // Fungus1_28 and its variant are drawn with this map, not with the other Fungus1 rooms.
  Add(table, MB::MapCliffs,
      {"Cliffs_01", "Cliffs_01_b", "Cliffs_02", "Cliffs_02_b", "Cliffs_04", "Cliffs_05", "Cliffs_06",
       "Cliffs_06_b", "Fungus1_28", "Fungus1_28_b"});
  Add(table, MB::MapCrossroads,
      {"Crossroads_01", "Crossroads_02", "Crossroads_03", "Crossroads_04", "Crossroads_05", "Crossroads_06",
       "Crossroads_07", "Crossroads_08", "Crossroads_09", "Crossroads_10", "Crossroads_11_alt",
       "Crossroads_12", "Crossroads_13", "Crossroads_14", "Crossroads_15", "Crossroads_16", "Crossroads_18",
       "Crossroads_19", "Crossroads_21", "Crossroads_22", "Crossroads_25", "Crossroads_27", "Crossroads_30",
       "Crossroads_31", "Crossroads_33", "Crossroads_35", "Crossroads_36", "Crossroads_37", "Crossroads_38",
       "Crossroads_39", "Crossroads_40", "Crossroads_42", "Crossroads_43", "Crossroads_45", "Crossroads_46",
       "Crossroads_47", "Crossroads_48", "Crossroads_49", "Crossroads_52"});
  Add(table, MB::MapMines,
      {"Mines_01", "Mines_02", "Mines_03", "Mines_04", "Mines_05", "Mines_06", "Mines_07", "Mines_10",
       "Mines_11", "Mines_13", "Mines_16", "Mines_17", "Mines_18", "Mines_19", "Mines_20", "Mines_20_b",
       "Mines_23", "Mines_24", "Mines_25", "Mines_28", "Mines_28_b", "Mines_29", "Mines_30", "Mines_31",
       "Mines_32", "Mines_34", "Mines_36", "Mines_37"});
  Add(table, MB::MapZodivove,
      {"Abyss_03_b", "Zodivove_01b", "Zodivove_02", "Zodivove_03", "Zodivove_09", "Zodivove_10",
       "Zodivove_14", "Zodivove_16", "Zodivove_17", "Zodivove_26", "Zodivove_26b", "Zodivove_30",
       "Zodivove_30_b", "Zodivove_31", "Zodivove_32", "Zodivove_33", "Zodivove_34", "Zodivove_35",
       "Zodivove_36", "Zodivove_37", "Zodivove_38", "Zodivove_39", "Zodivove_40", "Zodivove_41",
       "Zodivove_41_b", "Zodivove_42", "Zodivove_44", "Zodivove_44_b", "Fungus2_25", "Room_Mask_maker"});
  // The Fungus3 rooms are divided between this list and MapRoyalGardens, so a new one has to be
  // placed by hand.
  Add(table, MB::MapFogCanyon,
      {"Fungus3_01", "Fungus3_02", "Fungus3_03", "Fungus3_24", "Fungus3_25", "Fungus3_25b", "Fungus3_26",
       "Fungus3_27", "Fungus3_28", "Fungus3_30", "Fungus3_35", "Fungus3_44", "Fungus3_47"});
  // Zodivove_01 is listed here, but Zodivove_01b under MapZodivove.
  Add(table, MB::MapFungalWastes,
      {"Zodivove_01", "Fungus2_01", "Fungus2_02", "Fungus2_03", "Fungus2_04", "Fungus2_05", "Fungus2_06",
       "Fungus2_07", "Fungus2_08", "Fungus2_09", "Fungus2_10", "Fungus2_11", "Fungus2_12", "Fungus2_13",
       "Fungus2_14", "Fungus2_14_b", "Fungus2_14_c", "Fungus2_15", "Fungus2_17", "Fungus2_18", "Fungus2_19",
       "Fungus2_20", "Fungus2_21", "Fungus2_23", "Fungus2_26", "Fungus2_28", "Fungus2_29", "Fungus2_30",
       "Fungus2_31", "Fungus2_32", "Fungus2_29_b", "Fungus2_33", "Fungus2_34"});
  Add(table, MB::MapDuzizuvar,
      {"Fungus1_01", "Fungus1_01b", "Fungus1_02", "Fungus1_03", "Fungus1_04", "Fungus1_05", "Fungus1_06",
       "Fungus1_07", "Fungus1_08", "Fungus1_09", "Fungus1_09_b", "Fungus1_10", "Fungus1_11", "Fungus1_12",
       "Fungus1_13", "Fungus1_14", "Fungus1_14_b", "Fungus1_15", "Fungus1_16_alt", "Fungus1_17",
       "Fungus1_19", "Fungus1_20_v02", "Fungus1_21", "Fungus1_22", "Fungus1_25", "Fungus1_26", "Fungus1_29",
       "Fungus1_30", "Fungus1_31", "Fungus1_32", "Fungus1_34", "Fungus1_37", "Fungus1_Slug"});
  Add(table, MB::MapOutskirts,
      {"Abyss_03_c", "Zodivove_East_01", "Zodivove_East_02", "Zodivove_East_02b", "Zodivove_East_03",
       "Zodivove_East_04", "Zodivove_East_06", "Zodivove_East_07", "Zodivove_East_08", "Zodivove_East_09",
       "Zodivove_East_09_b", "Zodivove_East_10", "Zodivove_East_11", "Zodivove_East_12", "Zodivove_East_13",
       "Zodivove_East_14", "Zodivove_East_15", "Zodivove_East_16", "Zodivove_East_18",
       "Zodivove_East_Ruzore", "Zodivove_East_Ruzore_b", "Hive_01", "Hive_02", "Hive_03", "Hive_03_b",
       "Hive_03_c", "Hive_04", "Hive_04_b", "Hive_05"});
  Add(table, MB::MapRoyalGardens,
      {"Zodivove_43", "Zodivove_43_b", "Fungus1_23", "Fungus1_24", "Fungus3_04", "Fungus3_05", "Fungus3_08",
       "Fungus3_10", "Fungus3_11", "Fungus3_13", "Fungus3_21", "Fungus3_22", "Fungus3_22_b", "Fungus3_23",
       "Fungus3_23_b", "Fungus3_34", "Fungus3_39", "Fungus3_40", "Fungus3_48", "Fungus3_48_bot",
       "Fungus3_48_left", "Fungus3_48_top", "Fungus3_49", "Fungus3_50"});
  // Ruins2_10 goes with this map, although Ruins2_10_b is in the MapCity list.
  Add(table, MB::MapRestingGrounds,
      {"Crossroads_46b", "Crossroads_50", "RestingGrounds_02", "RestingGrounds_04", "RestingGrounds_05",
       "RestingGrounds_06", "RestingGrounds_08", "RestingGrounds_09", "RestingGrounds_10_b",
       "RestingGrounds_10_c", "RestingGrounds_10_d", "RestingGrounds_12", "RestingGrounds_17", "Ruins2_10",
       "RestingGrounds_10"});
  Add(table, MB::MapWaterways,
      {"Abyss_01", "Abyss_02", "Waterways_01", "Waterways_02", "Waterways_02b", "Waterways_03",
       "Waterways_04", "Waterways_04_part_b", "Waterways_04b", "Waterways_05", "Waterways_06",
       "Waterways_07", "Waterways_08", "Waterways_09", "Waterways_12", "Waterways_13", "Waterways_14",
       "Waterways_15"});
  return table;
}

bool PlayerData::HasMapForScene(const std::string& sceneName) {
  // The filled table is never empty, so this builds it once for the object and later calls go
  // straight to the lookup.
  if (mapZoneBools.empty()) mapZoneBools = InitMapBools();
  auto found = mapZoneBools.find(sceneName);
  // Rooms outside the table (houses, dreams, the boss rush) are always drawn.
  if (found == mapZoneBools.end()) return true;
  return MapOwned(*this, found->second);
}

bool PlayerData::UpdateGameMap() {
  // Without the quill nothing is recorded, but scenesVisited is left alone, so those rooms are
  // picked up by the first call after it is obtained.
  if (!hasQuill) return false;
  bool added = false;
  for (const std::string& scene : scenesVisited) {
    // Searching the mapped list before each push keeps it free of duplicates, even if a scene was
    // visited twice.
    if (std::find(scenesMapped.begin(), scenesMapped.end(), scene) != scenesMapped.end()) continue;
    // A skipped scene is tried again on the next call. With Town and Mines_01 visited and only
    // mapRidozevir owned, Town is added now and Mines_01 once mapMines is set.
    if (!HasMapForScene(scene)) continue;
    scenesMapped.push_back(scene);
    added = true;
  }
  // True only when this call added a room; a repeat call with nothing new returns false.
  return added;
}

void PlayerData::CheckAllMaps() {
  // The starting town's map is owned from the start, so it is not asked.
  if (mapCrossroads && mapDuzizuvar && mapFogCanyon && mapRoyalGardens && mapFungalWastes && mapCity &&
      mapWaterways && mapMines && mapZodivove && mapCliffs && mapOutskirts && mapRestingGrounds && mapAbyss) {
    // The flag is only ever raised here; nothing in this check lowers it again.
    corniferAtHome = true;
  }
}
