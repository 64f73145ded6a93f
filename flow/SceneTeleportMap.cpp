/*
 * Keeps one record per scene in a single resource and gives static access to it. Loading is
 * registered with the engine's start-up, and Instance also loads on demand, so callers need no
 * order of their own. The writers go through GetSceneInfo and change the run-time table, creating
 * a record for a scene not yet known.
 */
#include "flow/SceneTeleportMap.h"

#include <algorithm>

#include "engine/core/Startup.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Assets.h"

namespace {

// The search keeps names unique and in the order they were first added; adding the same gate twice
// leaves one entry.
void AddOnce(std::vector<std::string>& list, const std::string& name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

// The constant exists for its initialiser, which hands Load to the start-up queue during static
// initialisation.
const bool registeredLoad = [] {
  engine::Startup::After(0, &SceneTeleportMap::Load);
  return true;
}();

}  // namespace

// When a repeated call gets the same object back, the table is not rebuilt, so entries added since
// then stay.
void SceneTeleportMap::Load() {
  SceneTeleportMap* loaded = engine::Assets::Resource<SceneTeleportMap>(OBJECT_NAME);
  // The stored records become the look-up table once, as the asset arrives.
  if (loaded != nullptr && loaded != _instance.Get()) loaded->sceneList.OnAfterDeserialize();
  _instance = engine::Ref<SceneTeleportMap>(loaded);
}

SceneTeleportMap* SceneTeleportMap::Instance() {
  // An absent resource leaves the reference empty, so the next call tries to load again.
  if (!_instance) Load();
  return _instance.Get();
}

int32_t SceneTeleportMap::LintVer() {
  const SceneTeleportMap* map = Instance();
  return map != nullptr ? map->lintVer : -1;
}

void SceneTeleportMap::LintVer(int32_t value) {
  if (SceneTeleportMap* map = Instance()) map->lintVer = value;
}

void SceneTeleportMap::AddTransitionGate(const std::string& sceneName, const std::string& gateName) {
  if (SceneTeleportMap* map = Instance()) AddOnce(map->sceneList.GetSceneInfo(sceneName).TransitionGates, gateName);
}

void SceneTeleportMap::AddRespawnPoint(const std::string& sceneName, const std::string& pointName) {
  if (SceneTeleportMap* map = Instance()) AddOnce(map->sceneList.GetSceneInfo(sceneName).RespawnPoints, pointName);
}

// A scene has one zone, so the last call wins, unlike the gate and point lists, which grow.
void SceneTeleportMap::AddMapZone(const std::string& sceneName, GlobalEnums::MapZone mapZone) {
  if (SceneTeleportMap* map = Instance()) map->sceneList.GetSceneInfo(sceneName).MapZone = mapZone;
}

void SceneTeleportMap::RecordHash(const std::string& sceneName, const std::string& hash) {
  if (SceneTeleportMap* map = Instance()) map->sceneList.GetSceneInfo(sceneName).SceneFileHash = hash;
}

// Hash and zone stay. For an unknown scene this stores an empty record.
void SceneTeleportMap::ClearInSceneLists(const std::string& sceneName) {
  if (SceneTeleportMap* map = Instance()) {
    SceneInfo& info = map->sceneList.GetSceneInfo(sceneName);
    info.TransitionGates.clear();
    info.RespawnPoints.clear();
  }
}

// This is the live table, not a copy: changes made through the pointer are seen by the other
// methods.
std::map<std::string, SceneTeleportMap::SceneInfo>* SceneTeleportMap::GetTeleportMap() {
  SceneTeleportMap* map = Instance();
  return map != nullptr ? &map->sceneList.RuntimeData : nullptr;
}

REFLECT_RECORD_NAMED(SceneTeleportMapSceneInfo, "SceneTeleportMap.SceneInfo") {
  REFLECT_FIELD(SceneFileHash);
  REFLECT_FIELD(MapZone);
  REFLECT_FIELD(TransitionGates);
  REFLECT_FIELD(RespawnPoints);
}

REFLECT_RECORD_NAMED(SceneTeleportMap::SerializableSceneInfo, "SceneTeleportMap.SerializableSceneInfo") {
  // Name is inherited from the template base, so its member pointer has the base's type; the cast
  // makes it one of this record.
  reflect.Field("Name", static_cast<std::string Self::*>(&Self::Name));
  reflect.Field("Data", static_cast<SceneTeleportMap::SceneInfo Self::*>(&Self::Data));
}

REFLECT_RECORD_NAMED(SceneTeleportMap::SerializableSceneList, "SceneTeleportMap.SerializableSceneList") {
  reflect.Field("savedData", static_cast<std::vector<SceneTeleportMap::SerializableSceneInfo> Self::*>(&Self::savedData));
}

REFLECT_TYPE(SceneTeleportMap, engine::Object) {
  REFLECT_FIELD(lintVer);
  REFLECT_FIELD(sceneList);
}
