#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "flow/GlobalEnums.h"
#include "foundation/SerializableNamedData.h"
#include "foundation/SerializableNamedList.h"

// One scene's record (SceneTeleportMap::SceneInfo); outside the class so that the named-list
// templates can use it while the class is still being declared.
struct SceneTeleportMapSceneInfo {
  std::string SceneFileHash;
  GlobalEnums::MapZone MapZone = GlobalEnums::MapZone::NONE;
  std::vector<std::string> TransitionGates;
  std::vector<std::string> RespawnPoints;
};

// Per scene the file hash, map zone, transition gates and respawn points, loaded from the
// resources by name after the first scene. Without that resource every operation does nothing.
class SceneTeleportMap : public engine::Object {
 public:
  static constexpr std::string_view OBJECT_NAME = "SceneTeleportMap";

  using SceneInfo = SceneTeleportMapSceneInfo;
  struct SerializableSceneInfo : SerializableNamedData<SceneInfo> {};
  class SerializableSceneList : public SerializableNamedList<SceneInfo, SerializableSceneInfo> {
   public:
    // The scene's record, made empty and stored when missing.
    SceneInfo& GetSceneInfo(const std::string& sceneName) { return RuntimeData[sceneName]; }
    std::map<std::string, SceneInfo>& GetAllSceneInfo() { return RuntimeData; }
  };

  int32_t lintVer = 0;
  SerializableSceneList sceneList;

  // Loads the resource on first use; null when it is absent.
  static SceneTeleportMap* Instance();
  static void Load();
  // -1 without the asset; the setter stores only when the asset exists.
  static int32_t LintVer();
  static void LintVer(int32_t value);
  static void AddTransitionGate(const std::string& sceneName, const std::string& gateName);
  static void AddRespawnPoint(const std::string& sceneName, const std::string& pointName);
  static void AddMapZone(const std::string& sceneName, GlobalEnums::MapZone mapZone);
  static void RecordHash(const std::string& sceneName, const std::string& hash);
  static void ClearInSceneLists(const std::string& sceneName);
  // Null without the asset.
  static std::map<std::string, SceneInfo>* GetTeleportMap();
  void SetDirty() {}

 private:
  static inline engine::Ref<SceneTeleportMap> _instance;
};
