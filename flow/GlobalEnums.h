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

// The side of a room a transition gate sits on.
enum class GatePosition : int32_t {
  top = 0,
  right = 1,
  left = 2,
  bottom = 3,
  door = 4,
  unknown = 5,
};

// The game flow's state. Pause, the gates, the play timer and engagement read it; the menus
// receive it as their start state.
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

// The physics layer numbers of scene objects.
enum class PhysLayers : int32_t {
  DEFAULT = 0,
  TERRAIN = 8,
  PLAYER = 9,
  TRANSITION_GATES = 10,
  ENEMIES = 11,
  PROJECTILES = 12,
  HERO_DETECTOR = 13,
  TERRAIN_DETECTOR = 14,
  ENEMY_DETECTOR = 15,
  ITEM = 16,
  HERO_ATTACK = 17,
  PARTICLE = 18,
  INTERACTIVE_OBJECT = 19,
  HERO_BOX = 20,
  GRASS = 21,
  ENEMY_ATTACK = 22,
  DAMAGE_ALL = 23,
  BOUNCER = 24,
  SOFT_TERRAIN = 25,
  CORPSE = 26,
  UGUI = 27,
  MAP_PIN = 30,
};

}  // namespace GlobalEnums
