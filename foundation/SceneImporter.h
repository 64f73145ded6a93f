#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

// Settings of a scene-editing tool kept in scene data; nothing happens in the running game.
class SceneImporter : public engine::Component {
 public:
  std::string xml_folder = "./Assets/_Porting/Scene XML/";
  std::string prefabs_folder = "Prefabs/";
  std::string xml_doc_filename;
  std::string level_name;
  int tile_size = 0;
  int scene_width = 0;
  int scene_height = 0;
  int layer_count = 0;
  engine::Ref<engine::SceneObject> placeholder_prefab;
  int importMode = 1;
  bool lookForPrefabsFirst = true;
  bool debug_output = false;
};
