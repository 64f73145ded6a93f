/*
 * Registers a scene import tool's settings for reflection and has no behaviour of its own; a new
 * setting needs its own line in the list below.
 */
#include "foundation/SceneImporter.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(SceneImporter, engine::Component) {
  REFLECT_FIELD(xml_folder);
  REFLECT_FIELD(prefabs_folder);
  REFLECT_FIELD(xml_doc_filename);
  REFLECT_FIELD(level_name);
  REFLECT_FIELD(tile_size);
  REFLECT_FIELD(scene_width);
  REFLECT_FIELD(scene_height);
  REFLECT_FIELD(layer_count);
  REFLECT_FIELD(placeholder_prefab);
  REFLECT_FIELD(importMode);
  REFLECT_FIELD(lookForPrefabsFirst);
  REFLECT_FIELD(debug_output);
}
