/*
 * Offers the game's own achievements entry only where no native dialog replaces it; without a
 * current platform it is unfulfilled.
 */
#include "ui/menus/MenuButtonAchievementListCondition.h"

#include "engine/reflect/Reflect.h"
#include "persistence/Platform.h"

bool MenuButtonAchievementListCondition::IsFulfilled() {
  const Platform* platform = Platform::Current();
  return platform != nullptr && !platform->HasNativeAchievementsDialog();
}

REFLECT_TYPE(MenuButtonAchievementListCondition, MenuButtonListCondition) {}
