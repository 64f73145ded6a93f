#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tolvane {

// Authoring asset: the templates a clean room is made from. The running game never loads it.
class CleanScenePrefabs : public engine::Object {
 public:
  engine::Ref<engine::SceneObject> gameManager;
  engine::Ref<engine::SceneObject> sceneManager;
  engine::Ref<engine::SceneObject> uiManager;
  engine::Ref<engine::SceneObject> gameCameras;
  engine::Ref<engine::SceneObject> ostrel;
  engine::Ref<engine::SceneObject> ruzore;
};

}  // namespace Tolvane
