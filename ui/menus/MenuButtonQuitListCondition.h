#pragma once

#include "ui/menus/MenuButtonListCondition.h"

// Fulfilled when the platform shows a quit button.
class MenuButtonQuitListCondition : public MenuButtonListCondition {
 public:
  bool IsFulfilled() override;
};
