/*
 * Ties a menu entry to the platform's answer on graphics settings; with no platform it is
 * unfulfilled.
 */
#include "ui/menus/MenuButtonGraphicsListCondition.h"

#include "engine/reflect/Reflect.h"
#include "persistence/Platform.h"

bool MenuButtonGraphicsListCondition::IsFulfilled() {
  const Platform* platform = Platform::Current();
  return platform != nullptr && platform->WillDisplayGraphicsSettings();
}

REFLECT_TYPE(MenuButtonGraphicsListCondition, MenuButtonListCondition) {}
