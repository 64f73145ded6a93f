#pragma once

#include "ui/widgets/MenuSelectable.h"

// A plain menu press; its action is bound in scene data to the toolkit's submit event.
class MenuButton : public MenuSelectable {
 public:
  enum class MenuButtonType : int32_t { Proceed = 0, Activate = 1 };

  MenuButtonType buttonType = MenuButtonType::Proceed;
};
