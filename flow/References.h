#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class GameConfig;
class GameVersionData;
class SaveConfig;

namespace Tolvane {

class CleanScenePrefabs;
class SceneDefaultSettings;

// Authoring asset: the assets the room-making tools start from. The running game never loads it.
class References : public engine::Object {
 public:
  engine::Ref<SceneDefaultSettings> sceneDefaultSettings;
  engine::Ref<CleanScenePrefabs> cleanScenePrefabs;
  engine::Ref<GameConfig> gameConfig;
  engine::Ref<SaveConfig> saveConfig;
  engine::Ref<GameVersionData> gameVersionData;
};

}  // namespace Tolvane
