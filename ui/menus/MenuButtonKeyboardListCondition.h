#pragma once

#include "ui/menus/MenuButtonListCondition.h"

// Fulfilled when the platform shows keyboard settings.
class MenuButtonKeyboardListCondition : public MenuButtonListCondition {
 public:
  bool IsFulfilled() override;
};
