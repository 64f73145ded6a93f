/*
 * Asks the current platform on each call, and counts a missing platform as no quit button.
 */
#include "ui/menus/MenuButtonQuitListCondition.h"

#include "engine/reflect/Reflect.h"
#include "persistence/Platform.h"

bool MenuButtonQuitListCondition::IsFulfilled() {
  const Platform* platform = Platform::Current();
  return platform != nullptr && platform->WillDisplayQuitButton();
}

REFLECT_TYPE(MenuButtonQuitListCondition, MenuButtonListCondition) {}
