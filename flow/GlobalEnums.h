#pragma once

#include <cstdint>

// Enumerations shared by the flow, the player data and the per-scene settings. Their numbers
// are stored in save slots and scene data: never renumber a member.
namespace GlobalEnums {

// The map zone of a room.
enum class MapZone : int32_t {
  NONE = 0,
  TEST_AREA = 1,
  KINGS_PASS = 2,
  CLIFFS = 3,
  TOWN = 4,
  CROSSROADS = 5,
  GREEN_PATH = 6,
  ROYAL_GARDENS = 7,
  FOG_CANYON = 8,
  WASTES = 9,
  ZODIVOVE = 10,
  HIVE = 11,
  BONE_FOREST = 12,
  PALACE_GROUNDS = 13,
  MINES = 14,
  RESTING_GROUNDS = 15,
  CITY = 16,
  DREAM_WORLD = 17,
  COLOSSEUM = 18,
  ABYSS = 19,
  ROYAL_QUARTER = 20,
  WHITE_PALACE = 21,
  SHAMAN_TEMPLE = 22,
  WATERWAYS = 23,
  QUEENS_STATION = 24,
  OUTSKIRTS = 25,
  KINGS_STATION = 26,
  MAGE_TOWER = 27,
  TRAM_UPPER = 28,
  TRAM_LOWER = 29,
  FINAL_BOSS = 30,
  SOUL_SOCIETY = 31,
  ACID_LAKE = 32,
  NOEYES_TEMPLE = 33,
  MONOMON_ARCHIVE = 34,
  MANTIS_VILLAGE = 35,
  RUINED_TRAMWAY = 36,
  DISTANT_VILLAGE = 37,
  ABYSS_DEEP = 38,
  ISMAS_GROVE = 39,
  WYRMSKIN = 40,
  LURIENS_TOWER = 41,
  LOVE_TOWER = 42,
  GLADE = 43,
  BLUE_LAKE = 44,
  PEAK = 45,
  DUVO_GRAVE = 46,
  OVERGROWN_MOUND = 47,
  CRYSTAL_MOUND = 48,
  BEASTS_DEN = 49,
  CORVESSA = 50,
  GODSEEKER_WASTE = 51,
};

// The kind of a scene as its settings declare it.
enum class SceneType : int32_t {
  GAMEPLAY = 0,
  MENU = 1,
  LOADING = 2,
  CUTSCENE = 3,
  TEST = 4,
};

// The game manager's state of play.
enum class GameState : int32_t {
  INACTIVE = 0,
  MAIN_MENU = 1,
  LOADING = 2,
  ENTERING_LEVEL = 3,
  PLAYING = 4,
  PAUSED = 5,
  EXITING_LEVEL = 6,
  CUTSCENE = 7,
  PRIMER = 8,
};

}  // namespace GlobalEnums
