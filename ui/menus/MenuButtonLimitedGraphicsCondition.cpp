/*
 * Holds back entries that need the full graphics settings; with no platform it is unfulfilled too.
 */
#include "ui/menus/MenuButtonLimitedGraphicsCondition.h"

#include "engine/reflect/Reflect.h"
#include "persistence/Platform.h"

bool MenuButtonLimitedGraphicsCondition::IsFulfilled() {
  const Platform* platform = Platform::Current();
  return platform != nullptr && !platform->LimitedGraphicsSettings();
}

REFLECT_TYPE(MenuButtonLimitedGraphicsCondition, MenuButtonListCondition) {}
