/*
 * Ties a menu entry to the platform's answer on controller settings; without a current platform it
 * is unfulfilled.
 */
#include "ui/menus/MenuButtonControllerListCondition.h"

#include "engine/reflect/Reflect.h"
#include "persistence/Platform.h"

bool MenuButtonControllerListCondition::IsFulfilled() {
  const Platform* platform = Platform::Current();
  return platform != nullptr && platform->WillDisplayControllerSettings();
}

REFLECT_TYPE(MenuButtonControllerListCondition, MenuButtonListCondition) {}
