/*
 * Keeps the remembered state of scene objects in three lists, one per record type, and registers
 * them for saving. Finding, saving and index lookups share the same templates, so they agree on
 * what counts as the same record: its id and scene name. The lists hold shared pointers, so a
 * caller and the list can look at one and the same record.
 */
#include "persistence/SceneData.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "engine/reflect/Reflect.h"

#include "persistence/SharedRecordList.h"

namespace engine {
template <>
const ValueType& ValueTypeOf<std::vector<std::shared_ptr<GeoRockData>>>() {
  static const ValueType type = MakeSharedRecordListType<GeoRockData>();
  return type;
}
template <>
const ValueType& ValueTypeOf<std::vector<std::shared_ptr<PersistentBoolData>>>() {
  static const ValueType type = MakeSharedRecordListType<PersistentBoolData>();
  return type;
}
template <>
const ValueType& ValueTypeOf<std::vector<std::shared_ptr<PersistentIntData>>>() {
  static const ValueType type = MakeSharedRecordListType<PersistentIntData>();
  return type;
}
}  // namespace engine

REFLECT_RECORD(SceneData) {
  REFLECT_FIELD(geoRocks);
  REFLECT_FIELD(persistentBoolItems);
  REFLECT_FIELD(persistentIntItems);
}

namespace {

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool SameSceneName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

template <class R>
int IndexOf(const std::vector<std::shared_ptr<R>>& list, const R& record) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const R* stored = list[i].get();
    // The id must match exactly, the scene name in either case: "Ruins2_11" finds "ruins2_11".
    // Null entries are skipped, and the first match wins.
    if (stored != nullptr && stored->id == record.id && SameSceneName(stored->sceneName, record.sceneName)) {
      return int(i);
    }
  }
  return -1;
}

template <class R>
std::shared_ptr<R> Find(const std::vector<std::shared_ptr<R>>& list, const R& record) {
  const int index = IndexOf(list, record);
  // Hands out the stored record itself, so changes made through the result reach the list. Null
  // means that nothing matched.
  return index >= 0 ? list[std::size_t(index)] : nullptr;
}

template <class R>
void Save(std::vector<std::shared_ptr<R>>& list, std::shared_ptr<R> record) {
  if (!record) return;
  const int index = IndexOf(list, *record);
  if (index >= 0) {
    // Replaces the pointer in place, so the order holds and no double arises. Whoever still holds
    // the former record now has one that is no longer in the list.
    list[std::size_t(index)] = std::move(record);
  } else {
    list.push_back(std::move(record));
  }
}

}  // namespace

std::shared_ptr<SceneData> SceneData::_instance;

SceneData& SceneData::instance() { return *sharedInstance(); }

void SceneData::instance(std::shared_ptr<SceneData> value) { _instance = std::move(value); }

std::shared_ptr<SceneData> SceneData::sharedInstance() {
  // Made on first use, and again after null was installed, so callers never get null.
  if (!_instance) _instance = std::make_shared<SceneData>();
  return _instance;
}

void SceneData::SetupNewSceneData() {
  // Only the lists are emptied; a record that is also held elsewhere lives on.
  geoRocks = {};
  persistentBoolItems = {};
  persistentIntItems = {};
}

std::shared_ptr<GeoRockData> SceneData::FindMyState(const GeoRockData& record) const { return Find(geoRocks, record); }
std::shared_ptr<PersistentBoolData> SceneData::FindMyState(const PersistentBoolData& record) const {
  return Find(persistentBoolItems, record);
}
std::shared_ptr<PersistentIntData> SceneData::FindMyState(const PersistentIntData& record) const {
  return Find(persistentIntItems, record);
}

// The list keeps the passed record, not a copy, so later changes by the caller show in the stored
// state. A null record is ignored.
void SceneData::SaveMyState(std::shared_ptr<GeoRockData> record) { Save(geoRocks, std::move(record)); }
void SceneData::SaveMyState(std::shared_ptr<PersistentBoolData> record) {
  Save(persistentBoolItems, std::move(record));
}
void SceneData::SaveMyState(std::shared_ptr<PersistentIntData> record) { Save(persistentIntItems, std::move(record)); }

int SceneData::FindGeoRockInList(const GeoRockData& record) const { return IndexOf(geoRocks, record); }
int SceneData::FindPersistentBoolItemInList(const PersistentBoolData& record) const {
  return IndexOf(persistentBoolItems, record);
}
int SceneData::FindPersistentIntItemInList(const PersistentIntData& record) const {
  return IndexOf(persistentIntItems, record);
}

// Resets the marked records in place and leaves them listed, so anyone sharing one sees the
// change. Bools go back to false and ints to -1, while geo rocks are not touched.
void SceneData::ResetSemiPersistentItems() {
  for (const auto& item : persistentBoolItems) {
    if (item && item->semiPersistent) item->activated = false;
  }
  for (const auto& item : persistentIntItems) {
    if (item && item->semiPersistent) item->value = -1;
  }
}
