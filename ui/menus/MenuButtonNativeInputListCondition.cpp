/*
 * Refuses its entry with a constant answer, whatever the platform.
 */
#include "ui/menus/MenuButtonNativeInputListCondition.h"

#include "engine/reflect/Reflect.h"

bool MenuButtonNativeInputListCondition::IsFulfilled() {
  return false;
}

REFLECT_TYPE(MenuButtonNativeInputListCondition, MenuButtonListCondition) {}
