/*
 * Passes or fails on a flag set in the scene data alone.
 */
#include "ui/menus/MenuButtonChineseListCondition.h"

#include "engine/reflect/Reflect.h"

bool MenuButtonChineseListCondition::IsFulfilled() {
  return !isChineseBuildDesired;
}

REFLECT_TYPE(MenuButtonChineseListCondition, MenuButtonListCondition) {
  REFLECT_FIELD(isChineseBuildDesired);
}
