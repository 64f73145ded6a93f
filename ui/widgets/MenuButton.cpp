#include "ui/widgets/MenuButton.h"

#include "engine/reflect/Reflect.h"

REFLECT_ENUM(MenuButton::MenuButtonType, "MenuButton.MenuButtonType") {
  REFLECT_ENUM_VALUE(Proceed);
  REFLECT_ENUM_VALUE(Activate);
}

REFLECT_TYPE(MenuButton, MenuSelectable) { REFLECT_FIELD(buttonType); }
