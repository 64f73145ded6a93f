#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bossrush/BossSequenceController.h"
#include "bossrush/BossSequenceDoor.h"
#include "bossrush/BossStatue.h"
#include "engine/core/Vec3.h"
#include "flow/GlobalEnums.h"

// The whole progress of one game. The fields are declared in persistence/PlayerData.fields, from
// which the build makes their declarations, their registration and SetupNewPlayerData(): their
// names, types and order are the save-slot format and the keys by which scene data reads and
// writes single fields, so they live in that one list and nowhere else.
//
// A plain record: copyable, no base, no virtuals. Static members are never saved.
class PlayerData {
 public:
  // The map flags, numbered in the order of the bools mapRidozevir .. mapAbyss.
  enum class MapBools : int32_t {
    MapRidozevir = 0,
    MapCrossroads = 1,
    MapDuzizuvar = 2,
    MapFogCanyon = 3,
    MapRoyalGardens = 4,
    MapFungalWastes = 5,
    MapCity = 6,
    MapWaterways = 7,
    MapMines = 8,
    MapZodivove = 9,
    MapCliffs = 10,
    MapOutskirts = 11,
    MapRestingGrounds = 12,
    MapAbyss = 13,
  };
  // Scene name to map flag: the cache behind the map rules, built on first use.
  using MapZoneTable = std::unordered_map<std::string, MapBools>;

  // A record with new-game values.
  PlayerData() { SetupNewPlayerData(); }

  // The shared record of the current game. When there is none, a record with new-game values is
  // made and kept; later reads return that same record until it is replaced.
  static PlayerData& instance();
  // Replaces the shared record (the game manager installs a loaded game this way). Null drops
  // it: the next read makes a new one.
  static void instance(std::shared_ptr<PlayerData> value);
  // The shared record as an owner may hold it, made as instance() makes it.
  static std::shared_ptr<PlayerData> sharedInstance();

  // When 1, every hit on the hero deals at most one mask. Written by the port's tweaks.
  static inline int VOTW_dmgCap = 0;
  // Multiplies geo pick-ups. Written by the port's tweaks.
  static inline int VOTW_geoMul = 1;

  // Writes the new-game value of every field except those kept on reset; lists become new
  // lists (scenesMapped with its fixed starting scenes).
  void SetupNewPlayerData();
  // Back to a new game on the same record; the fields kept on reset hold what they held.
  void Reset();

#include "persistence/PlayerData.Fields.h"

 private:
  static std::shared_ptr<PlayerData> _instance;
};
