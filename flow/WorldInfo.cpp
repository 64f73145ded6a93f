/*
 * Finds a scene's record by name, judges from a name alone whether a scene is gameplay, and
 * describes the world data to reflection. The two queries are independent: the name check never
 * consults Scenes.
 */
#include "flow/WorldInfo.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "engine/reflect/Reflect.h"

// A linear search ignoring case; the first match wins and an unknown name gives null. The result
// points into Scenes, so don't keep it across changes to that list.
const WorldInfo::SceneInfo* WorldInfo::GetSceneInfo(std::string_view sceneName) const {
  const std::string wanted = engine::ToLowerInvariant(sceneName);
  for (const SceneInfo& info : Scenes) {
    if (engine::ToLowerInvariant(info.SceneName) == wanted) return &info;
  }
  return nullptr;
}

bool WorldInfo::NameLooksLikeGameplayScene(std::string_view sceneName) {
  // This list is matched with exact case, unlike the suffixes below.
  if (std::find(NonGameplaySceneName.begin(), NonGameplaySceneName.end(), sceneName) != NonGameplaySceneName.end()) {
    return false;
  }
  const std::string lower = engine::ToLowerInvariant(sceneName);
  // Only endings count: "Cave_01_Boss" is rejected, while "Cave_boss_02" passes.
  for (std::string_view suffix : {"_boss_defeated", "_boss", "_preload"}) {
    if (lower.ends_with(suffix)) return false;
  }
  return true;
}

REFLECT_ENUM(WorldInfo::ZoneTags, "WorldInfo.ZoneTags") {
  REFLECT_ENUM_VALUE(None);
  REFLECT_ENUM_VALUE(Room);
  REFLECT_ENUM_VALUE(Crossroads);
  REFLECT_ENUM_VALUE(Ruins);
  REFLECT_ENUM_VALUE(Fungus1);
  REFLECT_ENUM_VALUE(Fungus2);
  REFLECT_ENUM_VALUE(Fungus3);
  REFLECT_ENUM_VALUE(Cliffs);
  REFLECT_ENUM_VALUE(RestingGrounds);
  REFLECT_ENUM_VALUE(Mines);
  REFLECT_ENUM_VALUE(Zodivove);
  REFLECT_ENUM_VALUE(Zodivove_East);
  REFLECT_ENUM_VALUE(Abyss);
  REFLECT_ENUM_VALUE(Waterways);
  REFLECT_ENUM_VALUE(White_Palace);
  REFLECT_ENUM_VALUE(Hive);
  REFLECT_ENUM_VALUE(Zavir);
  REFLECT_ENUM_VALUE(Dream);
  REFLECT_ENUM_VALUE(Tutorial);
  REFLECT_ENUM_VALUE(SpecialA);
  REFLECT_ENUM_VALUE(SpecialB);
}

REFLECT_RECORD_NAMED(WorldInfo::TransitionInfo, "WorldInfo.TransitionInfo") {
  REFLECT_FIELD(DoorName);
  REFLECT_FIELD(DestinationSceneName);
  REFLECT_FIELD(DestinationDoorName);
}

REFLECT_RECORD_NAMED(WorldInfo::SceneInfo, "WorldInfo.SceneInfo") {
  REFLECT_FIELD(SceneName);
  REFLECT_FIELD(Transitions);
  REFLECT_FIELD(ZoneTags);
}

REFLECT_TYPE(WorldInfo, engine::Object) {
  // The same list GetSceneInfo searches.
  REFLECT_FIELD(Scenes);
}
