/*
 * Forwards the question to the current platform, and answers false before any call on it when
 * there is none.
 */
#include "ui/menus/MenuButtonSwitchUserListCondition.h"

#include "engine/reflect/Reflect.h"
#include "persistence/Platform.h"

bool MenuButtonSwitchUserListCondition::IsFulfilled() {
  const Platform* platform = Platform::Current();
  return platform != nullptr && platform->CanReEngage();
}

REFLECT_TYPE(MenuButtonSwitchUserListCondition, MenuButtonListCondition) {}
