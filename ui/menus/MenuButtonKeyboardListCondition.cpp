/*
 * Ties a menu entry to the platform's answer on keyboard settings; with no platform it is
 * unfulfilled.
 */
#include "ui/menus/MenuButtonKeyboardListCondition.h"

#include "engine/reflect/Reflect.h"
#include "persistence/Platform.h"

bool MenuButtonKeyboardListCondition::IsFulfilled() {
  const Platform* platform = Platform::Current();
  return platform != nullptr && platform->WillDisplayKeyboardSettings();
}

REFLECT_TYPE(MenuButtonKeyboardListCondition, MenuButtonListCondition) {}
