/*
 * Decides by the running platform whether a menu entry belongs to desktop systems or, with flip
 * set, to the others.
 */
#include "ui/menus/MenuButtonAdvancedControllerListCondition.h"

#include "engine/platform/App.h"
#include "engine/reflect/Reflect.h"

bool MenuButtonAdvancedControllerListCondition::IsFulfilled() {
  bool desktop = false;
  switch (engine::App::Platform()) {
    case engine::PlatformId::MacEditor:
    case engine::PlatformId::MacPlayer:
    case engine::PlatformId::WindowsPlayer:
    case engine::PlatformId::WindowsEditor:
    case engine::PlatformId::LinuxPlayer:
    case engine::PlatformId::LinuxEditor: desktop = true; break;
    default: break;
  }
  // With flip set, Windows gives true != true, so false; a console gives false != true, so true.
  return desktop != flip;
}

REFLECT_TYPE(MenuButtonAdvancedControllerListCondition, MenuButtonListCondition) {
  REFLECT_FIELD(flip);
}
