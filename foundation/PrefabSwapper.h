#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

// Settings of a scene-editing tool kept in scene data; nothing happens in the running game.
class PrefabSwapper : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> objToSwapout;
  std::vector<std::string> ignoreList;
  bool preserveZDepth = true;
  bool ignorePrefabs = true;

  // Whether ignoreList holds the name exactly.
  bool contains(std::string_view name) const;
};
