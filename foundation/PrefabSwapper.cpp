/*
 * Registers a scene tool's settings for reflection and looks names up in its ignore list by a
 * linear, case-sensitive search.
 */
#include "foundation/PrefabSwapper.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

bool PrefabSwapper::contains(std::string_view name) const {
  return std::find(ignoreList.begin(), ignoreList.end(), name) != ignoreList.end();
}

REFLECT_TYPE(PrefabSwapper, engine::Component) {
  REFLECT_FIELD(objToSwapout);
  REFLECT_FIELD(ignoreList);
  REFLECT_FIELD(preserveZDepth);
  REFLECT_FIELD(ignorePrefabs);
}
