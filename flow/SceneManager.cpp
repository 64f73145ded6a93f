#include "flow/SceneManager.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(SceneManager, engine::Component) {
  REFLECT_FIELD(mapZone);
}
