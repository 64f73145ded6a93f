/*
 * Looks up the running platform in the reflected rows, top down.
 */
#include "ui/menus/MenuButtonListPlatformCondition.h"

#include "engine/platform/App.h"
#include "engine/reflect/Reflect.h"

bool MenuButtonListPlatformCondition::IsFulfilled() {
  const engine::PlatformId running = engine::App::Platform();
  for (const PlatformBoolPair& pair : platforms) {
    // With two rows for one platform, false then true, the answer is false.
    if (pair.platform == running) return pair.activate;
  }
  return defaultActivation;
}

REFLECT_TYPE(MenuButtonListPlatformCondition, MenuButtonListCondition) {
  REFLECT_FIELD(platforms);
  REFLECT_FIELD(defaultActivation);
}
