#pragma once

#include <memory>
#include <vector>

#include "engine/reflect/ValueTypeOf.h"

#include "persistence/GeoRockData.h"
#include "persistence/PersistentBoolData.h"
#include "persistence/PersistentIntData.h"

// The world state that outlives rooms (levers pulled, walls broken, counters advanced), saved
// beside the player data. Every stored record is keyed by (sceneName, id): scene names compare
// without regard to letter case, ids exactly. No two stored records share a key, and each list
// keeps its records in the order their keys were first stored.
//
// Stored records are shared, not copied: SaveMyState puts the caller's own record object in
// the list, so later changes to it are seen here until another record replaces it. Main
// thread only.
class SceneData {
 public:
  std::vector<std::shared_ptr<GeoRockData>> geoRocks;
  std::vector<std::shared_ptr<PersistentBoolData>> persistentBoolItems;
  std::vector<std::shared_ptr<PersistentIntData>> persistentIntItems;

  SceneData() { SetupNewSceneData(); }

  // The shared record of the current game, made empty on first use; a read after
  // instance(nullptr) makes a new one.
  static SceneData& instance();
  // Installs a record (a loaded game); null drops the current one.
  static void instance(std::shared_ptr<SceneData> value);
  static std::shared_ptr<SceneData> sharedInstance();

  // Three new empty lists.
  void SetupNewSceneData();
  void Reset() { SetupNewSceneData(); }

  // The stored record with the key of `record`, or null.
  std::shared_ptr<GeoRockData> FindMyState(const GeoRockData& record) const;
  std::shared_ptr<PersistentBoolData> FindMyState(const PersistentBoolData& record) const;
  std::shared_ptr<PersistentIntData> FindMyState(const PersistentIntData& record) const;

  // Puts `record` in place of the stored one with its key, or at the end when its key is new.
  // A null record is ignored.
  void SaveMyState(std::shared_ptr<GeoRockData> record);
  void SaveMyState(std::shared_ptr<PersistentBoolData> record);
  void SaveMyState(std::shared_ptr<PersistentIntData> record);

  // The index of the stored record with the key of `record`, or -1.
  int FindGeoRockInList(const GeoRockData& record) const;
  int FindPersistentBoolItemInList(const PersistentBoolData& record) const;
  int FindPersistentIntItemInList(const PersistentIntData& record) const;

  // Semi-persistent flags become false and semi-persistent counters -1 (the hero died).
  // Geo rocks are untouched.
  void ResetSemiPersistentItems();

 private:
  static std::shared_ptr<SceneData> _instance;
};

// The record lists are registered as lists of records that hold references.
namespace engine {
template <>
const ValueType& ValueTypeOf<std::vector<std::shared_ptr<GeoRockData>>>();
template <>
const ValueType& ValueTypeOf<std::vector<std::shared_ptr<PersistentBoolData>>>();
template <>
const ValueType& ValueTypeOf<std::vector<std::shared_ptr<PersistentIntData>>>();
}  // namespace engine
