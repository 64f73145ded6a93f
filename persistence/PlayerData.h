#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bossrush/BossSequenceController.h"
#include "bossrush/BossSequenceDoor.h"
#include "bossrush/BossStatue.h"
#include "engine/core/Vec3.h"
#include "engine/reflect/ValueTypeOf.h"
#include "flow/GlobalEnums.h"

namespace engine {
class Field;
}

// The whole progress of one game. The fields are declared in persistence/PlayerData.fields, from
// which the build makes their declarations, their registration and SetupNewPlayerData(): their
// names, types and order are the save-slot format and the keys by which scene data reads and
// writes single fields, so they live in that one list and nowhere else.
//
// A plain record: copyable, no base, no virtuals. Static members are never saved.
class HazardRespawnMarker;
class RespawnMarker;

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

  // By-name access. Scene data, menus and the boss rush name single fields by their exact field
  // name. The typed accessors below look the name up and then read or write the shared record
  // instance(), whatever record they are called on. A name that is not a field (or a field of
  // another type) is logged and answers false, -9999, " " or the zero vector; writes are skipped.
  bool GetBool(std::string_view boolName);
  int GetInt(std::string_view intName);
  float GetFloat(std::string_view floatName);
  std::string GetString(std::string_view stringName);
  engine::Vec3 GetVector3(std::string_view vectorName);
  void SetBool(std::string_view boolName, bool value);
  void SetInt(std::string_view intName, int value);
  void SetFloat(std::string_view floatName, float value);
  void SetString(std::string_view stringName, const std::string& value);
  void SetVector3(std::string_view vectorName, engine::Vec3 value);
  // Wrap around at the 32-bit limits; no clamping.
  void IncrementInt(std::string_view intName);
  void DecrementInt(std::string_view intName);
  void IntAdd(std::string_view intName, int amount);

  // Generic access on this record (not redirected to the shared one). The field's declared type
  // must be exactly T; otherwise an error is logged and T's zero value is returned, or nothing is
  // written.
  template <class T>
  T GetVariable(std::string_view fieldName) const {
    if (const engine::Field* field = FindVariable(fieldName, engine::ValueTypeOf<T>())) {
      T value{};
      ReadVariable(*field, &value);
      return value;
    }
    return T{};
  }
  template <class T>
  void SetVariable(std::string_view fieldName, const T& value) {
    if (const engine::Field* field = FindVariable(fieldName, engine::ValueTypeOf<T>())) WriteVariable(*field, &value);
  }

  // Health. The current maximum is maxHealth, lowered to the boss rush's bound while its shell
  // binding holds.
  int CurrentMaxHealth() const;
  void AddHealth(int amount);
  void TakeHealth(int amount);
  void MaxHealth();
  void UpdateBlueHealth();
  void AddToMaxHealth(int amount);
  bool WouldDie(int damage) const;

  // Geo: at most 9999999; TakeGeo has no floor (callers check first).
  void AddGeo(int amount);
  void TakeGeo(int amount);

  // Soul. AddMPCharge answers whether anything was kept (in the vessel or the reserve).
  bool AddMPCharge(int amount);
  void TakeMP(int amount);
  void TakeReserveMP(int amount);
  void ClearMP();
  void AddToMaxMPReserve(int amount);
  void StartSoulLimiter();
  void EndSoulLimiter();

  // Charms.
  void EquipCharm(int charmNum);
  void UnequipCharm(int charmNum);
  void CalculateNotchesUsed();
  void CountCharms();

  // Respawn points. The bench forms also make the game manager record the current scene's map
  // zone as the respawn zone (when there is a game manager).
  void SetBenchRespawn(const RespawnMarker& spawnMarker, const std::string& sceneName, int spawnType);
  void SetBenchRespawn(const std::string& spawnMarker, const std::string& sceneName, bool facingRight);
  void SetBenchRespawn(const std::string& spawnMarker, const std::string& sceneName, int spawnType, bool facingRight);
  void SetHazardRespawn(const HazardRespawnMarker& location);
  void SetHazardRespawn(engine::Vec3 position, bool facingRight);

  // Tallies.
  void CountGameCompletion();
  void CountJournalEntries();

  // Maps. A scene missing from the table counts as mapped.
  static MapZoneTable InitMapBools();
  bool HasMapForScene(const std::string& sceneName);
  bool UpdateGameMap();
  void CheckAllMaps();

  void PrintStory();

  // A new boss-rush game: respawn at its entrance, full strength, every ability and charm.
  void AddCVPlayerDataOverrides();
  // Testing shortcuts.
  void GetAllPowerups();
  void ActivateTestingCheats();

#include "persistence/PlayerData.Fields.h"

 private:
  // The field `name` when its type is exactly `type`; logs the generic access errors otherwise.
  const engine::Field* FindVariable(std::string_view name, const engine::ValueType& type) const;
  void ReadVariable(const engine::Field& field, void* out) const;
  void WriteVariable(const engine::Field& field, const void* in);

  static std::shared_ptr<PlayerData> _instance;
};
