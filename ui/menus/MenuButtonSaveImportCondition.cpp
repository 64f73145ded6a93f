/*
 * Passes on the platform's answer at each call and stores nothing, so a list rebuild asks again.
 */
#include "ui/menus/MenuButtonSaveImportCondition.h"

#include "engine/reflect/Reflect.h"
#include "persistence/Platform.h"

bool MenuButtonSaveImportCondition::IsFulfilled() {
  const Platform* platform = Platform::Current();
  return platform != nullptr && platform->ShowSaveDataImport();
}

REFLECT_TYPE(MenuButtonSaveImportCondition, MenuButtonListCondition) {}
